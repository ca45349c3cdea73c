// Chapter 5 of the sample book, "To the Sea": delta, estuary, lighthouse and the way back to the clouds.
// The page of target-5 and its four scenes; every text comes in the order of languageCodes.
#pragma once

#include "content/sample/types.h"

namespace content::sample {

// clang-format off
inline constexpr Target chapter5{
    "target-5", {0.8f, 0.0f, 1.0f}, pageWidth, pageHeight,
    {"إلى البحر", "To the Sea", "Zum Meer", "Vers la mer"},
    {{
        {"scene-5-1", {-0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.016f, 0.025f, 0.006f}, {0.028f, 0.05f, 0.026f}}, {{0.018f, 0.017f, 0.004f}, {0.024f, 0.034f, 0.022f}}, {{0.0f, 0.004f, -0.017f}, {0.05f, 0.008f, 0.012f}}}},
         {"الدلتا", "The Delta", "Das Delta", "Le delta"},
         {"بالقرب من الساحل ينقسم النهر إلى فروع كثيرة. "
          "ويترك الطمي الناعم الذي حمله من الجبال فتنمو أرض جديدة ببطء. "
          "وتسمى هذه المروحة من الأرض والماء دلتا.",
         "Close to the coast, the river splits into many branches. "
          "It drops the fine mud it has carried from the mountains, and new land slowly grows. "
          "This fan of land and water is called a delta.",
         "Nahe der Küste teilt sich der Fluss in viele Arme. "
          "Er lässt den feinen Schlamm fallen, den er aus den Bergen mitgebracht hat, und langsam wächst neues Land. "
          "Diesen Fächer aus Land und Wasser nennt man ein Delta.",
         "Près de la côte, le fleuve se divise en de nombreux bras. "
          "Il dépose la boue fine qu'il a transportée depuis les montagnes, et une nouvelle terre se forme lentement. "
          "Cet éventail de terre et d'eau s'appelle un delta."},
         {{
             {"annotation-5-1-1", Direction::up, 0.07f, 1.0f, false, {-0.026f, 0.062f, 0.015f}, "label",
              {"الساحل", "Coast", "Küste", "Côte"}},
             {"annotation-5-1-2", Direction::right, 0.18f, 0.5f, true, {0.0f, 0.062f, 0.015f}, "arrow-left",
              {"فروع النهر", "River branches", "Flussarme", "Bras du fleuve"}},
             {"annotation-5-1-3", Direction::up, 0.36f, 0.5f, true, {0.026f, 0.046f, 0.015f}, "label",
              {"الطمي", "Silt", "Schlick", "Limon"}},
             {"annotation-5-1-4", Direction::right, 0.49f, 0.8f, false, {0.026f, 0.046f, -0.015f}, "arrow-up",
              {"أرض جديدة", "New land", "Neues Land", "Nouvelle terre"}},
             {"annotation-5-1-5", Direction::down, 0.67f, 0.8f, true, {0.0f, 0.02f, -0.015f}, "label",
              {"الجزر", "Islands", "Inseln", "Îles"}},
             {"annotation-5-1-6", Direction::left, 0.8f, 2.0f, false, {-0.026f, 0.02f, -0.015f}, "arrow-right",
              {"الدلتا", "Delta", "Delta", "Delta"}},
         }}},
        {"scene-5-2", {0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.024f, 0.01f, 0.0f}, {0.018f, 0.02f, 0.03f}}, {{0.0f, 0.02f, 0.002f}, {0.018f, 0.04f, 0.026f}}, {{0.022f, 0.014f, 0.0f}, {0.018f, 0.028f, 0.03f}}}},
         {"المصب", "The Estuary", "Die Flussmündung", "L'estuaire"},
         {"عند المصب يلتقي ماء النهر العذب بماء البحر المالح. "
          "ومرتين في اليوم يدفع المد ماء البحر إلى النهر ثم يسحبه الجزر. "
          "وتعيش في هذا الماء المختلط السرطانات وبلح البحر وصغار الأسماك.",
         "At the mouth, the fresh river water meets the salty sea. "
          "Twice a day, the rising tide pushes sea water up the river, and the falling tide pulls it back. "
          "Crabs, mussels and many young fish live in this mixed water.",
         "An der Mündung trifft das süße Flusswasser auf das salzige Meer. "
          "Zweimal am Tag drückt die Flut Meerwasser den Fluss hinauf, und die Ebbe zieht es wieder zurück. "
          "Krabben, Muscheln und viele junge Fische leben in diesem Brackwasser.",
         "À l'embouchure, l'eau douce du fleuve rencontre la mer salée. "
          "Deux fois par jour, la marée pousse l'eau de mer dans le fleuve, puis la retire. "
          "Des crabes, des moules et beaucoup de jeunes poissons vivent dans cette eau saumâtre."},
         {{
             {"annotation-5-2-1", Direction::right, 0.09f, 0.5f, true, {-0.026f, 0.032f, 0.015f}, "label",
              {"ماء عذب", "Fresh water", "Süßwasser", "Eau douce"}},
             {"annotation-5-2-2", Direction::up, 0.2f, 0.5f, true, {-0.026f, 0.032f, -0.015f}, "label",
              {"ماء مالح", "Salt water", "Salzwasser", "Eau salée"}},
             {"annotation-5-2-3", Direction::right, 0.33f, 0.8f, false, {0.0f, 0.052f, 0.015f}, "label",
              {"المد والجزر", "Tide", "Gezeiten", "Marée"}},
             {"annotation-5-2-4", Direction::down, 0.51f, 0.8f, true, {0.0f, 0.052f, -0.015f}, "arrow-up",
              {"السرطان", "Crab", "Krabbe", "Crabe"}},
             {"annotation-5-2-5", Direction::left, 0.64f, 2.0f, false, {0.026f, 0.04f, 0.015f}, "label",
              {"بلح البحر", "Mussels", "Muscheln", "Moules"}},
             {"annotation-5-2-6", Direction::up, 0.82f, 1.0f, false, {0.026f, 0.04f, -0.015f}, "label",
              {"صغار الأسماك", "Young fish", "Jungfische", "Jeunes poissons"}},
         }}},
        {"scene-5-3", {-0.05f, 0.0f, -0.07f}, borderSize,
         {{{{0.0f, 0.015f, 0.014f}, {0.064f, 0.03f, 0.014f}}, {{-0.018f, 0.008f, -0.01f}, {0.022f, 0.016f, 0.022f}}, {{0.018f, 0.011f, -0.01f}, {0.022f, 0.022f, 0.022f}}}},
         {"المنارة", "The Lighthouse", "Der Leuchtturm", "Le phare"},
         {"على صخرة عند مصب النهر تقف منارة عالية. "
          "وفي الليل يجوب شعاعها الماء ويرشد السفن بأمان إلى الميناء. "
          "ومن هنا تحمل السفن الكبيرة البضائع إلى كل أنحاء العالم.",
         "On a rock at the river mouth stands a tall lighthouse. "
          "At night, its beam sweeps across the water and guides the ships safely into the harbour. "
          "From here, big ships carry goods to every part of the world.",
         "Auf einem Felsen an der Flussmündung steht ein hoher Leuchtturm. "
          "Nachts streift sein Lichtstrahl über das Wasser und führt die Schiffe sicher in den Hafen. "
          "Von hier bringen große Schiffe Waren in alle Teile der Welt.",
         "Sur un rocher, à l'embouchure du fleuve, se dresse un grand phare. "
          "La nuit, son faisceau balaie l'eau et guide les navires en toute sécurité jusqu'au port. "
          "D'ici, de grands navires transportent des marchandises dans le monde entier."},
         {{
             {"annotation-5-3-1", Direction::up, 0.06f, 0.5f, true, {0.0f, 0.042f, 0.015f}, "label",
              {"الصخرة", "Rock", "Felsen", "Rocher"}},
             {"annotation-5-3-2", Direction::right, 0.22f, 0.8f, false, {-0.026f, 0.042f, 0.015f}, "label",
              {"المنارة", "Lighthouse", "Leuchtturm", "Phare"}},
             {"annotation-5-3-3", Direction::down, 0.35f, 0.8f, true, {-0.026f, 0.028f, -0.015f}, "label",
              {"شعاع الضوء", "Light beam", "Lichtstrahl", "Faisceau"}},
             {"annotation-5-3-4", Direction::left, 0.48f, 2.0f, false, {0.0f, 0.028f, -0.015f}, "arrow-left",
              {"السفينة", "Ship", "Schiff", "Navire"}},
             {"annotation-5-3-5", Direction::up, 0.66f, 1.0f, false, {0.026f, 0.034f, -0.015f}, "label",
              {"الميناء", "Harbour", "Hafen", "Port"}},
             {"annotation-5-3-6", Direction::right, 0.79f, 0.5f, true, {0.026f, 0.034f, 0.015f}, "arrow-down",
              {"البضائع", "Goods", "Waren", "Marchandises"}},
         }}},
        {"scene-5-4", {0.05f, 0.0f, -0.07f}, borderSize,
         {{{{-0.022f, 0.02f, 0.012f}, {0.022f, 0.04f, 0.02f}}, {{0.0f, 0.013f, 0.0f}, {0.02f, 0.026f, 0.02f}}, {{0.022f, 0.007f, -0.012f}, {0.022f, 0.014f, 0.02f}}}},
         {"العودة إلى الغيوم", "Back to the Clouds", "Zurück zu den Wolken", "Retour aux nuages"},
         {"وصل النهر الآن إلى البحر لكن رحلته لا تنتهي أبدا. "
          "تدفئ الشمس البحر فيتصاعد الماء بخارا ويكون الغيوم. "
          "وتحمل الرياح الغيوم إلى الجبال فتسقط مطرا وثلجا.",
         "Now the river has reached the sea, but its journey never ends. "
          "The sun warms the sea, and water rises as vapour and forms clouds. "
          "The wind carries the clouds to the mountains, where they fall as rain and snow.",
         "Nun hat der Fluss das Meer erreicht, doch seine Reise endet nie. "
          "Die Sonne wärmt das Meer, Wasser steigt als Dampf auf und bildet Wolken. "
          "Der Wind trägt die Wolken zu den Bergen, wo sie als Regen und Schnee fallen.",
         "Le fleuve a maintenant atteint la mer, mais son voyage ne finit jamais. "
          "Le soleil réchauffe la mer, l'eau s'élève en vapeur et forme des nuages. "
          "Le vent pousse les nuages vers les montagnes, où ils retombent en pluie et en neige."},
         {{
             {"annotation-5-4-1", Direction::right, 0.08f, 0.8f, false, {-0.026f, 0.052f, 0.015f}, "label",
              {"البحر", "Sea", "Meer", "Mer"}},
             {"annotation-5-4-2", Direction::down, 0.19f, 0.8f, true, {0.0f, 0.052f, 0.015f}, "arrow-left",
              {"الشمس", "Sun", "Sonne", "Soleil"}},
             {"annotation-5-4-3", Direction::left, 0.37f, 2.0f, false, {0.0f, 0.038f, -0.015f}, "arrow-up",
              {"بخار الماء", "Water vapour", "Wasserdampf", "Vapeur d'eau"}},
             {"annotation-5-4-4", Direction::up, 0.5f, 1.0f, false, {0.026f, 0.038f, 0.015f}, "arrow-left",
              {"الغيوم", "Clouds", "Wolken", "Nuages"}},
             {"annotation-5-4-5", Direction::right, 0.63f, 0.5f, true, {0.026f, 0.026f, -0.015f}, "label",
              {"الرياح", "Wind", "Wind", "Vent"}},
             {"annotation-5-4-6", Direction::up, 0.81f, 0.5f, true, {-0.026f, 0.026f, -0.015f}, "arrow-right",
              {"مطر وثلج", "Rain and snow", "Regen und Schnee", "Pluie et neige"}},
         }}},
    }}};
// clang-format on

}  // namespace content::sample
