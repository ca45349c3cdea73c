// Chapter 4 of the sample book, "Through the City": river port, lock, treatment plant and riverside park.
// The page of target-4 and its four scenes; every text comes in the order of languageCodes.
#pragma once

#include "content/sample/types.h"

namespace content::sample {

// clang-format off
inline constexpr Target chapter4{
    "target-4", {0.4f, 0.0f, 1.0f}, pageWidth, pageHeight,
    {"في المدينة", "Through the City", "Durch die Stadt", "À travers la ville"},
    {{
        {"scene-4-1", {-0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.016f, 0.025f, 0.006f}, {0.028f, 0.05f, 0.026f}}, {{0.018f, 0.017f, 0.004f}, {0.024f, 0.034f, 0.022f}}, {{0.0f, 0.004f, -0.017f}, {0.05f, 0.008f, 0.012f}}}},
         {"ميناء النهر", "The River Port", "Der Flusshafen", "Le port fluvial"},
         {"يصل النهر إلى مدينة كبيرة ويمر بميناء مزدحم. "
          "تحمل المراكب الطويلة الفحم والحبوب والحاويات. "
          "وترفع رافعة الحمولات الثقيلة من الرصيف إلى المراكب.",
         "The river reaches a big city and flows past a busy port. "
          "Long barges are loaded with coal, grain and containers. "
          "A crane lifts the heavy loads from the quay onto the boats.",
         "Der Fluss erreicht eine große Stadt und fließt an einem belebten Hafen vorbei. "
          "Lange Lastkähne werden mit Kohle, Getreide und Containern beladen. "
          "Ein Kran hebt die schweren Lasten vom Kai auf die Schiffe.",
         "Le fleuve atteint une grande ville et passe devant un port animé. "
          "De longues péniches sont chargées de charbon, de céréales et de conteneurs. "
          "Une grue soulève les lourdes charges du quai jusqu'aux bateaux."},
         {{
             {"annotation-4-1-1", Direction::up, 0.09f, 0.5f, true, {-0.026f, 0.062f, 0.015f}, "label",
              {"المدينة", "City", "Stadt", "Ville"}},
             {"annotation-4-1-2", Direction::right, 0.2f, 0.8f, false, {0.0f, 0.062f, 0.015f}, "arrow-left",
              {"المركب", "Barge", "Lastkahn", "Péniche"}},
             {"annotation-4-1-3", Direction::down, 0.33f, 0.8f, true, {0.026f, 0.046f, 0.015f}, "label",
              {"الفحم", "Coal", "Kohle", "Charbon"}},
             {"annotation-4-1-4", Direction::left, 0.51f, 2.0f, false, {0.026f, 0.046f, -0.015f}, "arrow-up",
              {"الحاويات", "Containers", "Container", "Conteneurs"}},
             {"annotation-4-1-5", Direction::up, 0.64f, 1.0f, false, {0.0f, 0.02f, -0.015f}, "label",
              {"الرافعة", "Crane", "Kran", "Grue"}},
             {"annotation-4-1-6", Direction::right, 0.82f, 0.5f, true, {-0.026f, 0.02f, -0.015f}, "arrow-right",
              {"الرصيف", "Quay", "Kai", "Quai"}},
         }}},
        {"scene-4-2", {0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.024f, 0.01f, 0.0f}, {0.018f, 0.02f, 0.03f}}, {{0.0f, 0.02f, 0.002f}, {0.018f, 0.04f, 0.026f}}, {{0.022f, 0.014f, 0.0f}, {0.018f, 0.028f, 0.03f}}}},
         {"الهويس", "The Lock", "Die Schleuse", "L'écluse"},
         {"يحجز سد صغير مياه النهر، فتمر المراكب عبر هويس بجانبه. "
          "يدخل المركب الحوض وتغلق البوابات ويرتفع منسوب الماء ببطء. "
          "وعندما يصل إلى ارتفاع النهر في الأعلى تفتح البوابات العليا.",
         "A weir holds back the river, so boats pass through a lock beside it. "
          "The boat enters the chamber, the gates close, and the water level slowly rises. "
          "When it is as high as the river above, the upper gates open.",
         "Ein Wehr staut den Fluss, deshalb fahren die Schiffe durch eine Schleuse daneben. "
          "Das Schiff fährt in die Kammer, die Tore schließen sich, und der Wasserstand steigt langsam. "
          "Wenn er so hoch ist wie der Fluss oberhalb, öffnen sich die oberen Tore.",
         "Un barrage retient le fleuve, alors les bateaux passent par une écluse à côté. "
          "Le bateau entre dans le sas, les portes se ferment et le niveau de l'eau monte lentement. "
          "Quand il atteint celui du fleuve en amont, les portes supérieures s'ouvrent."},
         {{
             {"annotation-4-2-1", Direction::right, 0.06f, 0.8f, false, {-0.026f, 0.032f, 0.015f}, "label",
              {"السد", "Weir", "Wehr", "Barrage"}},
             {"annotation-4-2-2", Direction::down, 0.22f, 0.8f, true, {-0.026f, 0.032f, -0.015f}, "label",
              {"المركب", "Boat", "Schiff", "Bateau"}},
             {"annotation-4-2-3", Direction::left, 0.35f, 2.0f, false, {0.0f, 0.052f, 0.015f}, "label",
              {"حوض الهويس", "Lock chamber", "Schleusenkammer", "Sas"}},
             {"annotation-4-2-4", Direction::up, 0.48f, 1.0f, false, {0.0f, 0.052f, -0.015f}, "arrow-up",
              {"البوابات السفلى", "Lower gates", "Untertore", "Portes aval"}},
             {"annotation-4-2-5", Direction::right, 0.66f, 0.5f, true, {0.026f, 0.04f, 0.015f}, "label",
              {"ارتفاع الماء", "Rising water", "Steigendes Wasser", "Eau qui monte"}},
             {"annotation-4-2-6", Direction::up, 0.79f, 0.5f, true, {0.026f, 0.04f, -0.015f}, "label",
              {"البوابات العليا", "Upper gates", "Obertore", "Portes amont"}},
         }}},
        {"scene-4-3", {-0.05f, 0.0f, -0.07f}, borderSize,
         {{{{0.0f, 0.015f, 0.014f}, {0.064f, 0.03f, 0.014f}}, {{-0.018f, 0.008f, -0.01f}, {0.022f, 0.016f, 0.022f}}, {{0.018f, 0.011f, -0.01f}, {0.022f, 0.022f, 0.022f}}}},
         {"محطة معالجة المياه", "The Treatment Plant", "Die Kläranlage", "La station d'épuration"},
         {"تستهلك المدينة كثيرا من الماء وتعيده متسخا. "
          "وقبل أن يعود إلى النهر تنظفه محطة معالجة في أحواض كبيرة. "
          "تأكل بكتيريا صغيرة جدا الأوساخ فيخرج الماء صافيا من جديد.",
         "The city uses a lot of water and returns it dirty. "
          "Before it flows back into the river, a treatment plant cleans it in large basins. "
          "Tiny bacteria eat the dirt, and clear water flows out again.",
         "Die Stadt verbraucht viel Wasser und gibt es schmutzig zurück. "
          "Bevor es wieder in den Fluss fließt, reinigt eine Kläranlage es in großen Becken. "
          "Winzige Bakterien fressen den Schmutz, und klares Wasser fließt wieder hinaus.",
         "La ville utilise beaucoup d'eau et la rejette sale. "
          "Avant qu'elle ne retourne au fleuve, une station d'épuration la nettoie dans de grands bassins. "
          "De minuscules bactéries mangent la saleté, et l'eau ressort claire."},
         {{
             {"annotation-4-3-1", Direction::down, 0.08f, 0.8f, true, {0.0f, 0.042f, 0.015f}, "label",
              {"المنازل", "Houses", "Häuser", "Maisons"}},
             {"annotation-4-3-2", Direction::left, 0.19f, 2.0f, false, {-0.026f, 0.042f, 0.015f}, "label",
              {"ماء متسخ", "Dirty water", "Schmutzwasser", "Eau sale"}},
             {"annotation-4-3-3", Direction::up, 0.37f, 1.0f, false, {-0.026f, 0.028f, -0.015f}, "label",
              {"محطة المعالجة", "Treatment plant", "Kläranlage", "Station d'épuration"}},
             {"annotation-4-3-4", Direction::right, 0.5f, 0.5f, true, {0.0f, 0.028f, -0.015f}, "arrow-left",
              {"الأحواض", "Basins", "Becken", "Bassins"}},
             {"annotation-4-3-5", Direction::up, 0.63f, 0.5f, true, {0.026f, 0.034f, -0.015f}, "label",
              {"البكتيريا", "Bacteria", "Bakterien", "Bactéries"}},
             {"annotation-4-3-6", Direction::right, 0.81f, 0.8f, false, {0.026f, 0.034f, 0.015f}, "arrow-down",
              {"ماء نظيف", "Clean water", "Sauberes Wasser", "Eau propre"}},
         }}},
        {"scene-4-4", {0.05f, 0.0f, -0.07f}, borderSize,
         {{{{-0.022f, 0.02f, 0.012f}, {0.022f, 0.04f, 0.02f}}, {{0.0f, 0.013f, 0.0f}, {0.02f, 0.026f, 0.02f}}, {{0.022f, 0.007f, -0.012f}, {0.022f, 0.014f, 0.02f}}}},
         {"حديقة الضفة", "The Riverside Park", "Der Uferpark", "Le parc au bord de l'eau"},
         {"على طول الكورنيش يستمتع سكان المدينة بالنهر. "
          "يطعم الأطفال البط وتنساب قوارب التجديف على الماء. "
          "وفي المساء تلمع أضواء الجسور على الأمواج.",
         "Along the embankment, the people of the city enjoy the river. "
          "Children feed the ducks, and rowing boats glide over the water. "
          "In the evening, the lights of the bridges shine on the waves.",
         "An der Uferpromenade genießen die Menschen der Stadt den Fluss. "
          "Kinder füttern die Enten, und Ruderboote gleiten über das Wasser. "
          "Am Abend spiegeln sich die Lichter der Brücken in den Wellen.",
         "Le long des quais, les habitants de la ville profitent du fleuve. "
          "Les enfants nourrissent les canards, et des barques glissent sur l'eau. "
          "Le soir, les lumières des ponts brillent sur les vagues."},
         {{
             {"annotation-4-4-1", Direction::left, 0.05f, 2.0f, false, {-0.026f, 0.052f, 0.015f}, "label",
              {"الكورنيش", "Embankment", "Uferpromenade", "Quai"}},
             {"annotation-4-4-2", Direction::up, 0.21f, 1.0f, false, {0.0f, 0.052f, 0.015f}, "arrow-left",
              {"الأطفال", "Children", "Kinder", "Enfants"}},
             {"annotation-4-4-3", Direction::right, 0.34f, 0.5f, true, {0.0f, 0.038f, -0.015f}, "arrow-up",
              {"البط", "Ducks", "Enten", "Canards"}},
             {"annotation-4-4-4", Direction::up, 0.52f, 0.5f, true, {0.026f, 0.038f, 0.015f}, "arrow-left",
              {"قارب التجديف", "Rowing boat", "Ruderboot", "Barque"}},
             {"annotation-4-4-5", Direction::right, 0.65f, 0.8f, false, {0.026f, 0.026f, -0.015f}, "label",
              {"أضواء الجسر", "Bridge lights", "Brückenlichter", "Lumières du pont"}},
             {"annotation-4-4-6", Direction::down, 0.78f, 0.8f, true, {-0.026f, 0.026f, -0.015f}, "arrow-right",
              {"الأمواج", "Waves", "Wellen", "Vagues"}},
         }}},
    }}};
// clang-format on

}  // namespace content::sample
