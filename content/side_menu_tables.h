// The side menu of the sample book as data: the commands of the menu panel, the five pages in
// the order the side menu addresses them (credits, references, settings, the external-app
// dialog, help), the options of the settings page and every text in the four languages.
// Plain constexpr data that buildSideMenu walks, so that a content file format can replace it
// later without changing the builder.
//
// Texts come in the order of sample::languageCodes. Every label here is a UI label, which takes
// its text in reading order (Arabic as typed, unshaped): the text renderer orders and shapes it.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "content/sample/types.h"
#include "menu/button_type.h"

namespace content::side_menu {

using sample::Texts;

// The other app of the sample: a quiz on the book, launched by package name, or offered on its
// store page when it is not installed.
inline constexpr std::string_view otherAppPackage = "com.arcompanion.riverquiz";
// Where the "write to us" command sends its e-mail.
inline constexpr std::string_view contactAddress = "books@arcompanion.example";

// The titles that name a page both on its button and on the page itself.
inline constexpr Texts creditsTitle{"شكر وتقدير", "Credits", "Mitwirkende", "Crédits"};
// Languages are told apart by position alone: Arabic, English, German, French. Index 2 therefore
// picks "Quellen" here, and two swapped strings would still compile and show the wrong language.
// The References row of the menu and referencesPage both take this constant, so a change here
// reaches the button and the page heading together.
inline constexpr Texts referencesTitle{"المراجع", "References", "Quellen", "Références"};
// Among the tables below, only the Settings row of the menu takes this title. No TextPage carries
// it, because the settings page is made of options instead of paragraphs.
inline constexpr Texts settingsTitle{"الإعدادات", "Settings", "Einstellungen", "Réglages"};
// Shared by the Help row and helpPage, so it has to be declared above both of them.
inline constexpr Texts helpTitle{"المساعدة", "Help", "Hilfe", "Aide"};
// Names the other app on its menu button and as the title of externalDialog. The dialog's body
// spells the name out again in each language, so a new name must be changed there by hand as well.
inline constexpr Texts otherAppTitle{"مسابقة النهر", "River Quiz", "Fluss-Quiz", "Quiz du fleuve"};
inline constexpr Texts closeLabel{"إغلاق", "Close", "Schließen", "Fermer"};

// What a command of the menu panel does when pressed.
enum class Command {
    // The four page commands do not have the numbers of the pages they open. The dialog stands
    // between settings and help in the page order, so help is page 4 while showHelp has the value
    // 3. Map each command to its page explicitly instead of casting.
    showCredits,
    showReferences,
    showSettings,
    showHelp,
    // The one command that several rows share: four buttons carry it and differ in their argument,
    // so the command alone does not tell which button was pressed.
    switchLanguage,  // argument: the language code
    switchExperience,
    switchMode,  // flips the non-AR mode
    // Takes the package name as its argument. When the app cannot be started, externalDialog
    // supplies the texts to show in its place.
    launchOtherApp,
    // Takes its recipient from the row's argument, contactAddress, so the address stays in the
    // table and not in the code that handles the command.
    sendEmail,
    // The last help paragraph tells readers what this command forgets, in four languages. A change
    // to what a restart clears has to be carried over to that text.
    restart,
    exit,
    closeMenu,
};

// Rows are filled by position. Name and argument are both string views, so exchanging the two in a
// row, such as "Lang-AR" and "AR", still compiles but gives the button the wrong object name and
// the command the wrong argument.
struct MenuCommand {
    // Must stay unique among the rows, since the object's name is made from it: "Lang-EN" gives
    // "Button-Lang-EN". It is an identifier and is not translated; the visible text is the label.
    std::string_view name;  // the button's object is "Button-" + name
    Command command;
    // What the command works on. Six rows use it: the four languages give their code, OtherApp the
    // package name and Email the address. The view owns nothing, so it must point at text that
    // lives as long as the table, as literals and the constants above do.
    std::string_view argument;
    // The language rows repeat one text four times on purpose: each language is written in its own
    // name whatever language the menu is in, so a reader who landed in the wrong one can still
    // find theirs.
    Texts label;
};

// The menu panel's commands, top to bottom.
inline constexpr std::array<MenuCommand, 15> menuCommands{{
    {"Credits", Command::showCredits, "", creditsTitle},
    {"References", Command::showReferences, "", referencesTitle},
    {"Settings", Command::showSettings, "", settingsTitle},
    {"Help", Command::showHelp, "", helpTitle},
    {"Lang-AR", Command::switchLanguage, "AR", {"العربية", "العربية", "العربية", "العربية"}},
    {"Lang-EN", Command::switchLanguage, "EN", {"English", "English", "English", "English"}},
    {"Lang-GE", Command::switchLanguage, "GE", {"Deutsch", "Deutsch", "Deutsch", "Deutsch"}},
    {"Lang-FR", Command::switchLanguage, "FR", {"Français", "Français", "Français", "Français"}},
    {"Experience", Command::switchExperience, "",
     {"الجولة المرشدة", "Guided tour", "Geführte Tour", "Visite guidée"}},
    {"Mode", Command::switchMode, "",
     {"بدون كاميرا", "Without the camera", "Ohne Kamera", "Sans la caméra"}},
    {"OtherApp", Command::launchOtherApp, otherAppPackage, otherAppTitle},
    {"Email", Command::sendEmail, contactAddress, {"راسلنا", "Write to us", "Schreiben Sie uns", "Écrivez-nous"}},
    {"Restart", Command::restart, "", {"البدء من جديد", "Start again", "Neu beginnen", "Recommencer"}},
    {"Exit", Command::exit, "", {"خروج", "Exit", "Beenden", "Quitter"}},
    {"Close", Command::closeMenu, "", closeLabel},
}};

// The home layer's button that opens the menu.
inline constexpr Texts menuButtonLabel{"القائمة", "Menu", "Menü", "Menu"};

// One option of the settings page: a button, or a slider standing at 1 or 0.
struct Option {
    // Tells which setting the row controls. Each value appears in one row only, so a setting has a
    // single control and a single starting state.
    menu::ButtonType type;
    // For a slider, true stands for 1 and false for 0, so both sliders of the table start at 0.
    bool isOn;  // the state written on first start
    // Has to agree with the type, and nothing here enforces it: only ScaleSlider and HeightSlider
    // set it. It follows another bool, so swapped values compile: subtitle with false, true
    // instead of true, false would become a slider standing at 0.
    bool slider;
    Texts label;
};

// The row order is the order on the page. The size is written out, so change it along with the
// rows: an eighth row under size 7 does not compile, but a removed row compiles and leaves a
// zero-filled option at the end.
inline constexpr std::array<Option, 7> options{{
    {menu::ButtonType::subtitle, true, false, {"النص المكتوب", "Subtitles", "Untertitel", "Sous-titres"}},
    {menu::ButtonType::navigation, false, false,
     {"التنقل الحر", "Free navigation", "Freie Navigation", "Navigation libre"}},
    {menu::ButtonType::AutoPlay, false, false,
     {"تشغيل المشاهد تلقائيًا", "Play scenes by themselves", "Szenen von selbst abspielen",
      "Lecture automatique des scènes"}},
    {menu::ButtonType::stationsBar, true, false, {"شريط الصفحات", "Page bar", "Seitenleiste", "Barre des pages"}},
    {menu::ButtonType::Audio, true, false,
     {"صوت القصص", "Sound of the stories", "Ton der Geschichten", "Son des histoires"}},
    {menu::ButtonType::ScaleSlider, false, true, {"مشاهد كبيرة", "Large scenes", "Große Szenen", "Grandes scènes"}},
    {menu::ButtonType::HeightSlider, false, true,
     {"مشاهد مرتفعة", "Raised scenes", "Erhöhte Szenen", "Scènes surélevées"}},
}};

// A page of text that scrolls: a title and its paragraphs.
struct TextPage {
    std::string_view name;
    Texts title;
    // A view, so pages with different numbers of paragraphs share one type: five for the credits,
    // six each for the references and the help. It does not own the paragraphs; they must be
    // arrays with static lifetime, never a temporary.
    std::span<const Texts> paragraphs;
};

// Neighbouring literals without a comma are joined into one string, so a text broken over lines
// needs its space before the closing quote, as in "a drop of water ". A comma missing between two
// languages would join them too and move the later ones up a place.
inline constexpr std::array<Texts, 5> creditsParagraphs{{
    {"رحلة النهر: كتاب مصور بالواقع المعزز، في خمس صفحات تتبع قطرة ماء من الثلج على القمم إلى البحر ثم إلى "
     "الغيوم.",
     "The River's Journey: an illustrated book with augmented reality, five pages that follow a drop of water "
     "from the snow on the peaks to the sea and back to the clouds.",
     "Die Reise des Flusses: ein Bilderbuch mit erweiterter Realität, fünf Seiten, die einem Wassertropfen vom "
     "Schnee auf den Gipfeln bis ins Meer und zurück zu den Wolken folgen.",
     "Le voyage du fleuve : un livre illustré en réalité augmentée, cinq pages qui suivent une goutte d'eau de "
     "la neige des sommets jusqu'à la mer, puis jusqu'aux nuages."},
    {"القصة والنصوص: فريق المحتوى في ar-companion.", "Story and texts: the ar-companion content team.",
     "Geschichte und Texte: das Inhaltsteam von ar-companion.",
     "Histoire et textes : l'équipe de contenu d'ar-companion."},
    {"المشاهد: مجسمات بسيطة من المكعبات تُبنى على كل صفحة من صفحات الكتاب.",
     "Scenes: simple models built from boxes on each page of the book.",
     "Szenen: einfache Modelle aus Quadern auf jeder Seite des Buches.",
     "Scènes : des maquettes simples faites de blocs, posées sur chaque page du livre."},
    {"السرد: صوت مُركّب بالعربية والإنجليزية والألمانية والفرنسية بواسطة espeak-ng.",
     "Narration: a synthesised voice in Arabic, English, German and French, made with espeak-ng.",
     "Erzählung: eine synthetische Stimme auf Arabisch, Englisch, Deutsch und Französisch, erzeugt mit espeak-ng.",
     "Narration : une voix de synthèse en arabe, en anglais, en allemand et en français, créée avec espeak-ng."},
    {"الخط: DejaVu Sans، بحروفه العربية واللاتينية.", "Typeface: DejaVu Sans, with its Latin and Arabic letters.",
     "Schrift: DejaVu Sans mit lateinischen und arabischen Buchstaben.",
     "Police : DejaVu Sans, avec ses lettres latines et arabes."},
}};

// The first paragraph introduces the list; the other five each explain one term, in the order the
// water travels, from evaporation to the estuary.
inline constexpr std::array<Texts, 6> referencesParagraphs{{
    {"الكلمات التي يستعملها الكتاب، لمن يريد أن يعرف المزيد عن دورة الماء:",
     "The words the book uses, for readers who want to know more about the water cycle:",
     "Die Wörter, die das Buch verwendet, für alle, die mehr über den Wasserkreislauf wissen möchten:",
     "Les mots du livre, pour qui veut en savoir plus sur le cycle de l'eau :"},
    {"التبخر: تدفئ الشمس الماء فيصعد إلى الهواء بخارًا لا نراه.",
     "Evaporation: the sun warms water, and it rises into the air as a vapour we cannot see.",
     "Verdunstung: Die Sonne erwärmt das Wasser, und es steigt als unsichtbarer Dampf in die Luft.",
     "Évaporation : le soleil réchauffe l'eau, qui monte dans l'air sous forme de vapeur invisible."},
    {"التكاثف: يبرد البخار في الأعالي فيصير قطرات صغيرة تصنع الغيوم.",
     "Condensation: high up, the vapour cools and turns into tiny droplets that make clouds.",
     "Kondensation: Weit oben kühlt der Dampf ab und wird zu winzigen Tröpfchen, aus denen Wolken entstehen.",
     "Condensation : en altitude, la vapeur refroidit et forme de minuscules gouttelettes qui font les nuages."},
    {"الهطول: تثقل القطرات فتسقط مطرًا أو ثلجًا على الجبال والسهول.",
     "Precipitation: the droplets grow heavy and fall as rain or snow on the mountains and plains.",
     "Niederschlag: Die Tröpfchen werden schwer und fallen als Regen oder Schnee auf Berge und Ebenen.",
     "Précipitations : les gouttelettes s'alourdissent et tombent en pluie ou en neige sur les montagnes et les "
     "plaines."},
    {"المياه الجوفية: ماء يتسرب في الأرض ويسير ببطء بين الصخور حتى يخرج في ينبوع.",
     "Groundwater: water that sinks into the ground and moves slowly between the rocks until it comes out at a "
     "spring.",
     "Grundwasser: Wasser, das im Boden versickert und langsam zwischen den Felsen fließt, bis es an einer "
     "Quelle austritt.",
     "Eaux souterraines : l'eau qui s'infiltre dans le sol et circule lentement entre les roches jusqu'à une "
     "source."},
    {"المصب: حيث يلتقي ماء النهر العذب بماء البحر المالح. وللمزيد اسأل مكتبتك أو مرصد الطقس في بلدك.",
     "Estuary: where the fresh river water meets the salty sea. To learn more, ask your library or your "
     "country's weather service.",
     "Flussmündung: wo das süße Flusswasser auf das salzige Meer trifft. Mehr erfährst du in deiner Bücherei "
     "oder beim Wetterdienst deines Landes.",
     "Estuaire : là où l'eau douce du fleuve rencontre la mer salée. Pour en savoir plus, demande à ta "
     "bibliothèque ou au service météorologique de ton pays."},
}};

// These texts describe behaviour that lives in other code and quote labels of this table. The last
// two paragraphs name the menu button and the Restart command in words, so renaming
// menuButtonLabel or the Restart row means editing them in all four languages.
inline constexpr std::array<Texts, 6> helpParagraphs{{
    {"وجّه الكاميرا نحو صفحة من الكتاب. عندما تُعرف الصفحة تظهر مشاهدها عليها.",
     "Point the camera at a page of the book. When the page is found, its scenes appear on it.",
     "Richte die Kamera auf eine Seite des Buches. Sobald die Seite erkannt ist, erscheinen ihre Szenen darauf.",
     "Dirigez la caméra vers une page du livre. Dès que la page est reconnue, ses scènes apparaissent dessus."},
    {"المس مشهدًا لتفتحه: تُروى قصته بصوت مسموع وتظهر البطاقات واحدة بعد الأخرى.",
     "Tap a scene to open it: its story is read aloud, and its labels appear one after another.",
     "Tippe auf eine Szene, um sie zu öffnen: Ihre Geschichte wird vorgelesen, und ihre Schilder erscheinen "
     "nacheinander.",
     "Touchez une scène pour l'ouvrir : son histoire est lue à voix haute et ses étiquettes apparaissent l'une "
     "après l'autre."},
    {"أبقِ المشهد في وسط الصورة: تتوقف القصة عندما تنظر بعيدًا وتستمر عندما تعود إليه.",
     "Keep the scene in the middle of the view: the story waits when you look away and goes on when you look "
     "back.",
     "Halte die Szene in der Bildmitte: Die Geschichte wartet, wenn du wegschaust, und geht weiter, wenn du "
     "wieder hinsiehst.",
     "Gardez la scène au centre de l'image : l'histoire attend quand vous regardez ailleurs et reprend quand vous "
     "revenez."},
    {"يُغلق المشهد وحده بعد انتهاء قصته، ويتغير لون إطاره لتعرف أنك شاهدته.",
     "A scene closes by itself when its story is over, and its frame changes colour so you know you have seen "
     "it.",
     "Eine Szene schließt sich von selbst, wenn ihre Geschichte zu Ende ist, und ihr Rahmen wechselt die Farbe, "
     "damit du weißt, dass du sie gesehen hast.",
     "Une scène se ferme d'elle-même à la fin de son histoire, et son cadre change de couleur pour montrer que "
     "vous l'avez vue."},
    {"افتح القائمة بزر القائمة لتغيير اللغة أو لتشغيل صوت القصص وإيقافه.",
     "Open the menu with the menu button to change the language or to switch the sound of the stories on or off.",
     "Öffne das Menü mit der Menütaste, um die Sprache zu wechseln oder den Ton der Geschichten ein- und "
     "auszuschalten.",
     "Ouvrez le menu avec le bouton Menu pour changer de langue ou pour activer ou couper le son des histoires."},
    {"البدء من جديد ينسى اللغة المختارة وإعداد الصوت ويعرض صفحة اللغات مرة أخرى.",
     "Start again forgets the chosen language and the sound setting, and shows the language page once more.",
     "Neu beginnen vergisst die gewählte Sprache und die Toneinstellung und zeigt wieder die Sprachseite.",
     "Recommencer oublie la langue choisie et le réglage du son, et affiche de nouveau la page des langues."},
}};

// The array converts to the span by itself and brings its length along, so adding a paragraph
// needs no change here. The arrays must be declared above the pages that view them.
inline constexpr TextPage creditsPage{"Credits", creditsTitle, creditsParagraphs};
inline constexpr TextPage referencesPage{"References", referencesTitle, referencesParagraphs};
// Declared third among the text pages but addressed last, as page 4, after settings and the
// dialog, which have tables of their own types.
inline constexpr TextPage helpPage{"Help", helpTitle, helpParagraphs};

// The external-app dialog: shown when the other app cannot be started.
struct ExternalDialog {
    Texts title;
    // A single text instead of a list of paragraphs, unlike TextPage.
    Texts body;
    // Labels the button that offers the store page of otherAppPackage, the same package the
    // OtherApp row tries to launch.
    Texts storeButton;
};

inline constexpr ExternalDialog externalDialog{
    otherAppTitle,
    {"تطبيق مسابقة النهر غير مثبت على هذا الجهاز. يمكنك الحصول عليه من المتجر.",
     "The River Quiz app is not installed on this device. You can get it from the store.",
     "Die App Fluss-Quiz ist auf diesem Gerät nicht installiert. Du kannst sie im Store laden.",
     "L'application Quiz du fleuve n'est pas installée sur cet appareil. Vous pouvez l'obtenir dans la boutique."},
    {"افتح المتجر", "Open the store", "Store öffnen", "Ouvrir la boutique"},
};

}  // namespace content::side_menu
