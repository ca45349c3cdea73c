// Chapter 2 of the sample book, "Through the Forest": forest brook, beaver dam, tributary and old mill.
// The page of target-2 and its four scenes; every text comes in the order of languageCodes.
#pragma once

#include "content/sample/types.h"

namespace content::sample {

// clang-format off
inline constexpr Target chapter2{
    "target-2", {-0.4f, 0.0f, 1.0f}, pageWidth, pageHeight,
    {"في الغابة", "Through the Forest", "Durch den Wald", "À travers la forêt"},
    {{
        {"scene-2-1", {-0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.016f, 0.025f, 0.006f}, {0.028f, 0.05f, 0.026f}}, {{0.018f, 0.017f, 0.004f}, {0.024f, 0.034f, 0.022f}}, {{0.0f, 0.004f, -0.017f}, {0.05f, 0.008f, 0.012f}}}},
         {"جدول الغابة", "The Forest Brook", "Der Waldbach", "Le ruisseau de la forêt"},
         {"يجري النهر الآن بهدوء في غابة ظليلة. "
          "تظلل الأشجار العالية الماء وتبقيه باردا. "
          "وتسبح أسماك السلمون المرقط عكس التيار وتصطاد الحشرات.",
         "Now the river flows calmly through a shady forest. "
          "Tall trees shade the water and keep it cool. "
          "Trout swim against the current and hunt for insects.",
         "Jetzt fließt der Fluss ruhig durch einen schattigen Wald. "
          "Hohe Bäume spenden dem Wasser Schatten und halten es kühl. "
          "Forellen schwimmen gegen die Strömung und jagen nach Insekten.",
         "Le fleuve coule maintenant calmement à travers une forêt ombragée. "
          "De grands arbres protègent l'eau du soleil et la gardent fraîche. "
          "Les truites nagent à contre-courant et chassent les insectes."},
         {{
             {"annotation-2-1-1", Direction::up, 0.08f, 1.0f, false, {-0.026f, 0.062f, 0.015f}, "label",
              {"الغابة", "Forest", "Wald", "Forêt"}},
             {"annotation-2-1-2", Direction::right, 0.19f, 0.5f, true, {0.0f, 0.062f, 0.015f}, "arrow-left",
              {"أشجار عالية", "Tall trees", "Hohe Bäume", "Grands arbres"}},
             {"annotation-2-1-3", Direction::up, 0.37f, 0.5f, true, {0.026f, 0.046f, 0.015f}, "label",
              {"الظل", "Shade", "Schatten", "Ombre"}},
             {"annotation-2-1-4", Direction::right, 0.5f, 0.8f, false, {0.026f, 0.046f, -0.015f}, "arrow-up",
              {"ماء بارد", "Cool water", "Kühles Wasser", "Eau fraîche"}},
             {"annotation-2-1-5", Direction::down, 0.63f, 0.8f, true, {0.0f, 0.02f, -0.015f}, "label",
              {"سلمون مرقط", "Trout", "Forelle", "Truite"}},
             {"annotation-2-1-6", Direction::left, 0.81f, 2.0f, false, {-0.026f, 0.02f, -0.015f}, "arrow-right",
              {"الحشرات", "Insects", "Insekten", "Insectes"}},
         }}},
        {"scene-2-2", {0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.024f, 0.01f, 0.0f}, {0.018f, 0.02f, 0.03f}}, {{0.0f, 0.02f, 0.002f}, {0.018f, 0.04f, 0.026f}}, {{0.022f, 0.014f, 0.0f}, {0.018f, 0.028f, 0.03f}}}},
         {"سد القنادس", "The Beaver Dam", "Der Biberdamm", "Le barrage des castors"},
         {"بنت عائلة من القنادس سدا من الأغصان والطين عبر النهر. "
          "خلف السد يرتفع الماء ويشكل بركة هادئة. "
          "ويقع بيتها في الوسط ومدخله تحت الماء.",
         "A family of beavers has built a dam of branches and mud across the river. "
          "Behind the dam, the water rises and forms a quiet pond. "
          "Their lodge stands in the middle, with its entrance under water.",
         "Eine Biberfamilie hat aus Ästen und Schlamm einen Damm quer durch den Fluss gebaut. "
          "Hinter dem Damm steigt das Wasser und bildet einen stillen Teich. "
          "In der Mitte steht ihre Burg, deren Eingang unter Wasser liegt.",
         "Une famille de castors a construit un barrage de branches et de boue en travers du fleuve. "
          "Derrière le barrage, l'eau monte et forme un étang tranquille. "
          "Leur hutte se dresse au milieu, avec son entrée sous l'eau."},
         {{
             {"annotation-2-2-1", Direction::right, 0.05f, 0.5f, true, {-0.026f, 0.032f, 0.015f}, "label",
              {"القندس", "Beaver", "Biber", "Castor"}},
             {"annotation-2-2-2", Direction::up, 0.21f, 0.5f, true, {-0.026f, 0.032f, -0.015f}, "label",
              {"الأغصان", "Branches", "Äste", "Branches"}},
             {"annotation-2-2-3", Direction::right, 0.34f, 0.8f, false, {0.0f, 0.052f, 0.015f}, "label",
              {"الطين", "Mud", "Schlamm", "Boue"}},
             {"annotation-2-2-4", Direction::down, 0.52f, 0.8f, true, {0.0f, 0.052f, -0.015f}, "arrow-up",
              {"البركة", "Pond", "Teich", "Étang"}},
             {"annotation-2-2-5", Direction::left, 0.65f, 2.0f, false, {0.026f, 0.04f, 0.015f}, "label",
              {"بيت القنادس", "Lodge", "Biberburg", "Hutte"}},
             {"annotation-2-2-6", Direction::up, 0.78f, 1.0f, false, {0.026f, 0.04f, -0.015f}, "label",
              {"مدخل تحت الماء", "Underwater entrance", "Eingang unter Wasser", "Entrée sous l'eau"}},
         }}},
        {"scene-2-3", {-0.05f, 0.0f, -0.07f}, borderSize,
         {{{{0.0f, 0.015f, 0.014f}, {0.064f, 0.03f, 0.014f}}, {{-0.018f, 0.008f, -0.01f}, {0.022f, 0.016f, 0.022f}}, {{0.018f, 0.011f, -0.01f}, {0.022f, 0.022f, 0.022f}}}},
         {"الرافد", "The Tributary", "Der Nebenfluss", "L'affluent"},
         {"هنا يخرج نهر ثان من التلال ويلتقي بنهرنا. "
          "وعند نقطة الالتقاء يختلط المجريان ويصبحان نهرا واحدا. "
          "ومن الآن فصاعدا يصبح النهر أعرض وأعمق.",
         "Here a second river comes out of the hills and joins ours. "
          "Where they meet, the two streams mix and become one. "
          "From now on the river is wider and deeper.",
         "Hier kommt ein zweiter Fluss aus den Hügeln und mündet in unseren. "
          "Wo sie sich treffen, vermischen sich die beiden Gewässer und werden eins. "
          "Von nun an ist der Fluss breiter und tiefer.",
         "Ici, une deuxième rivière descend des collines et rejoint notre fleuve. "
          "Là où ils se rencontrent, les deux cours d'eau se mêlent et n'en font plus qu'un. "
          "Désormais, le fleuve est plus large et plus profond."},
         {{
             {"annotation-2-3-1", Direction::up, 0.07f, 0.5f, true, {0.0f, 0.042f, 0.015f}, "label",
              {"التلال", "Hills", "Hügel", "Collines"}},
             {"annotation-2-3-2", Direction::right, 0.18f, 0.8f, false, {-0.026f, 0.042f, 0.015f}, "label",
              {"الرافد", "Tributary", "Nebenfluss", "Affluent"}},
             {"annotation-2-3-3", Direction::down, 0.36f, 0.8f, true, {-0.026f, 0.028f, -0.015f}, "label",
              {"نقطة الالتقاء", "Confluence", "Zusammenfluss", "Confluent"}},
             {"annotation-2-3-4", Direction::left, 0.49f, 2.0f, false, {0.0f, 0.028f, -0.015f}, "arrow-left",
              {"اختلاط المياه", "Waters mixing", "Wasser vermischt sich", "Eaux mêlées"}},
             {"annotation-2-3-5", Direction::up, 0.67f, 1.0f, false, {0.026f, 0.034f, -0.015f}, "label",
              {"مجرى أعرض", "Wider bed", "Breiteres Bett", "Lit plus large"}},
             {"annotation-2-3-6", Direction::right, 0.8f, 0.5f, true, {0.026f, 0.034f, 0.015f}, "arrow-down",
              {"ماء أعمق", "Deeper water", "Tieferes Wasser", "Eau plus profonde"}},
         }}},
        {"scene-2-4", {0.05f, 0.0f, -0.07f}, borderSize,
         {{{{-0.022f, 0.02f, 0.012f}, {0.022f, 0.04f, 0.02f}}, {{0.0f, 0.013f, 0.0f}, {0.02f, 0.026f, 0.02f}}, {{0.022f, 0.007f, -0.012f}, {0.022f, 0.014f, 0.02f}}}},
         {"الطاحونة القديمة", "The Old Mill", "Die alte Mühle", "Le vieux moulin"},
         {"عند طرف الغابة تقف طاحونة ماء قديمة. "
          "يدير التيار عجلتها الخشبية الكبيرة وتحرك العجلة أحجار الرحى في الداخل. "
          "وطوال مئات السنين طحن الناس حبوبهم هنا ليصنعوا الدقيق.",
         "At the edge of the forest stands an old water mill. "
          "The current turns its big wooden wheel, and the wheel drives the millstones inside. "
          "For hundreds of years, people ground their grain into flour here.",
         "Am Waldrand steht eine alte Wassermühle. "
          "Die Strömung dreht ihr großes Holzrad, und das Rad treibt drinnen die Mühlsteine an. "
          "Hunderte Jahre lang mahlten die Menschen hier ihr Getreide zu Mehl.",
         "À l'orée de la forêt se dresse un vieux moulin à eau. "
          "Le courant fait tourner sa grande roue en bois, qui entraîne les meules à l'intérieur. "
          "Pendant des siècles, les gens y ont moulu leur grain en farine."},
         {{
             {"annotation-2-4-1", Direction::right, 0.09f, 0.8f, false, {-0.026f, 0.052f, 0.015f}, "label",
              {"طاحونة الماء", "Water mill", "Wassermühle", "Moulin à eau"}},
             {"annotation-2-4-2", Direction::down, 0.2f, 0.8f, true, {0.0f, 0.052f, 0.015f}, "arrow-left",
              {"التيار", "Current", "Strömung", "Courant"}},
             {"annotation-2-4-3", Direction::left, 0.33f, 2.0f, false, {0.0f, 0.038f, -0.015f}, "arrow-up",
              {"العجلة المائية", "Water wheel", "Wasserrad", "Roue à aubes"}},
             {"annotation-2-4-4", Direction::up, 0.51f, 1.0f, false, {0.026f, 0.038f, 0.015f}, "arrow-left",
              {"أحجار الرحى", "Millstones", "Mühlsteine", "Meules"}},
             {"annotation-2-4-5", Direction::right, 0.64f, 0.5f, true, {0.026f, 0.026f, -0.015f}, "label",
              {"الحبوب", "Grain", "Getreide", "Grain"}},
             {"annotation-2-4-6", Direction::up, 0.82f, 0.5f, true, {-0.026f, 0.026f, -0.015f}, "arrow-right",
              {"الدقيق", "Flour", "Mehl", "Farine"}},
         }}},
    }}};
// clang-format on

}  // namespace content::sample
