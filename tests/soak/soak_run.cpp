/*
 * Steps the sample app in a loop and turns what it observes into a SoakReport. runSoak builds a
 * Run, whose go() launches the app and then, frame by frame, lets the script act, steps the engine
 * and adds the log to the report. The end of warm-up, the routine check and a relaunch follow each
 * step, in that order. judge() comes last, because it reads the totals, memory figures and action
 * counts that go() has filled in. Failures collect as text in the report and none of them ends the
 * loop early.
 */
#include "soak/soak_run.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "content/content.h"
#include "platform/backends/desktop/curl_http.h"
#include "soak/resident_memory.h"

namespace soak {

namespace {

// One launch of the app: the host's HTTP client (declared first, as it must outlive the
// engine), the sample app over the soak's settings folder, and the gate scene loading.
struct LaunchedApp {
    engine::CurlHttpClient http;
    testing_support::SampleApp sample;

    explicit LaunchedApp(const std::filesystem::path& configDir) : sample(optionsFor(configDir)) {
        sample.attachPhone();
        content::ContentOptions options = testing_support::sampleContentOptions();
        options.network = "online";
        options.http = &http;
        content::registerSampleContent(*sample.t, options);
        sample.t->scenes().loadSceneAsync(content::firstSceneName);
    }

    // Static because it runs in the constructor's initializer list, while sample does not exist
    // yet: the settings folder has to be in the options the app is built from.
    static testing_support::TestEngineOptions optionsFor(const std::filesystem::path& configDir) {
        testing_support::TestEngineOptions o = testing_support::SampleApp::atAppRate();
        o.configDir = configDir;
        return o;
    }
};

std::string mebibytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }

class Run {
public:
    explicit Run(const SoakOptions& options) : options_(options), script_(options.seed) {}

    SoakReport go() {
        const auto began = std::chrono::steady_clock::now();
        launch();
        script_.preferUnseenLanguages(true);
        for (std::uint64_t frame = 1; frame <= options_.frames; ++frame) {
            stepOnce();
            // With the default options warm-up ends on frame 5,000 at the earliest, and later if a
            // language is still missing. warm_ keeps the memory baseline from being read a second
            // time.
            if (!warm_ && frame >= options_.warmupFrames && script_.everyLanguageLoaded()) endWarmup(frame);
            if (frame % options_.checkEvery == 0) checkRoutines(frame);
            if (app_->sample.t->quitRequested()) launch();
        }
        // Runs even when the last frame was just checked: with the defaults, 1,000 checks in the
        // loop and this one make 1,001.
        checkRoutines(options_.frames);
        report_.residentAtEnd = residentBytes();
        report_.frames = options_.frames;
        report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        report_.actions = script_.counts();
        judge();
        return std::move(report_);
    }

private:
    // Without the reset, make_unique would build the new app while the old one still exists, as
    // the assignment frees the old one last.
    void launch() {
        app_.reset();  // the previous engine goes before the next one starts
        app_ = std::make_unique<LaunchedApp>(settings_.path());
        script_.appRelaunched();
        ++report_.launches;
    }

    // The script acts first and then draws the delta from the same generator; swapping the two
    // would change what a seed produces.
    void stepOnce() {
        testing_support::SampleApp& app = app_->sample;
        script_.beforeFrame(app);
        const float delta = script_.nextDelta();
        app.t.setDelta(delta);
        app.t.step();
        report_.appSeconds += delta;
        if (options_.echoLog)
            for (const std::string& line : app.t.log.lines()) std::printf("%llu %s\n", static_cast<unsigned long long>(app.t->frameCount()), line.c_str());
        report_.log.take(app.t.log);
        if (const engine::Scene* scene = app.t->scenes().activeScene()) script_.languageLoaded(scene->name());
    }

    void endWarmup(std::uint64_t frame) {
        warm_ = true;
        script_.preferUnseenLanguages(false);
        report_.warmupEndFrame = frame;
        report_.residentAfterWarmup = residentBytes();
    }

    void checkRoutines(std::uint64_t frame) {
        const RoutineCensus census = takeRoutineCensus(app_->sample.t.get());
        ++report_.routineChecks;
        report_.lastRoutines = census;
        report_.mostRoutines = std::max(report_.mostRoutines, census.live);
        // The figures above are kept for each check, but at most five broken checks get a failure
        // line, so a lasting fault does not flood the list.
        if (census.clean() || routineFailures_ >= 5) return;
        ++routineFailures_;
        report_.failures.push_back("frame " + std::to_string(frame) + ": " + std::to_string(census.orphaned()) +
                                   " routines of components no longer in the scenes, " +
                                   std::to_string(census.outOfEffect) + " of components out of effect (of " +
                                   std::to_string(census.live) + " live)");
    }

    void judge() {
        auto& failures = report_.failures;
        if (report_.log.lines(LineKind::error) > 0)
            failures.push_back(std::to_string(report_.log.lines(LineKind::error)) + " error lines in the log");
        if (!warm_) {
            failures.push_back("warm-up never ended: not every language scene loaded");
        } else if (options_.checkMemory) {
            // With the default tolerance of 0.10, a baseline of 200 MiB allows up to 220 MiB at
            // the end. Shrinking is not a failure.
            const double limit = static_cast<double>(report_.residentAfterWarmup) * (1.0 + options_.memoryTolerance);
            if (static_cast<double>(report_.residentAtEnd) > limit)
                failures.push_back("resident memory grew from " + mebibytes(report_.residentAfterWarmup) + " to " +
                                   mebibytes(report_.residentAtEnd));
        }
        for (std::size_t k = 0; k < actionKindCount; ++k)
            if (report_.actions[k].done == 0)
                failures.push_back("no action of kind '" + std::string(actionName(static_cast<ActionKind>(k))) +
                                   "' took effect");
    }

    const SoakOptions& options_;
    SoakScript script_;
    // Declared before app_ and so destroyed after it: the folder object outlives the app that uses
    // its path.
    testing_support::TempDir settings_;
    std::unique_ptr<LaunchedApp> app_;
    SoakReport report_;
    bool warm_ = false;
    int routineFailures_ = 0;
};

}  // namespace

SoakReport runSoak(const SoakOptions& options) { return Run(options).go(); }

}  // namespace soak
