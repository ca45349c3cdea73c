// Chapter 1 of the sample book, "In the Mountains": snow, spring, mountain stream and waterfall.
// The page of target-1 and its four scenes; every text comes in the order of languageCodes.
#pragma once

#include "content/sample/types.h"

namespace content::sample {

// clang-format off
inline constexpr Target chapter1{
    "target-1", {-0.8f, 0.0f, 1.0f}, pageWidth, pageHeight,
    {"في الجبال", "In the Mountains", "In den Bergen", "Dans les montagnes"},
    {{
        {"scene-1-1", {-0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.016f, 0.025f, 0.006f}, {0.028f, 0.05f, 0.026f}}, {{0.018f, 0.017f, 0.004f}, {0.024f, 0.034f, 0.022f}}, {{0.0f, 0.004f, -0.017f}, {0.05f, 0.008f, 0.012f}}}},
         {"الثلج على القمم", "Snow on the Peaks", "Schnee auf den Gipfeln", "La neige sur les sommets"},
         {"في أعالي الجبال يغطي الثلج القمم طوال فصل الشتاء. "
          "وعندما يأتي الربيع تدفئ الشمس الثلج فيذوب ببطء. "
          "وتتسرب قطرات صغيرة من الماء على الصخور وتغوص في الأرض.",
         "High in the mountains, snow lies on the peaks all winter long. "
          "When spring comes, the sun warms the snow and it slowly melts. "
          "Tiny drops of water trickle down the rocks and sink into the ground.",
         "Hoch in den Bergen liegt den ganzen Winter über Schnee auf den Gipfeln. "
          "Im Frühling wärmt die Sonne den Schnee, und er schmilzt langsam. "
          "Kleine Wassertropfen rinnen über die Felsen und versickern im Boden.",
         "Tout en haut des montagnes, la neige couvre les sommets pendant tout l'hiver. "
          "Au printemps, le soleil réchauffe la neige, qui fond lentement. "
          "De petites gouttes d'eau coulent sur les rochers et s'infiltrent dans le sol."},
         {{
             {"annotation-1-1-1", Direction::up, 0.05f, 0.5f, true, {-0.026f, 0.062f, 0.015f}, "label",
              {"القمة", "Peak", "Gipfel", "Sommet"}},
             {"annotation-1-1-2", Direction::right, 0.21f, 0.8f, false, {0.0f, 0.062f, 0.015f}, "arrow-left",
              {"الثلج", "Snow", "Schnee", "Neige"}},
             {"annotation-1-1-3", Direction::down, 0.34f, 0.8f, true, {0.026f, 0.046f, 0.015f}, "label",
              {"شمس الربيع", "Spring sun", "Frühlingssonne", "Soleil de printemps"}},
             {"annotation-1-1-4", Direction::left, 0.52f, 2.0f, false, {0.026f, 0.046f, -0.015f}, "arrow-up",
              {"ماء الذوبان", "Meltwater", "Schmelzwasser", "Eau de fonte"}},
             {"annotation-1-1-5", Direction::up, 0.65f, 1.0f, false, {0.0f, 0.02f, -0.015f}, "label",
              {"الصخور", "Rocks", "Felsen", "Rochers"}},
             {"annotation-1-1-6", Direction::right, 0.78f, 0.5f, true, {-0.026f, 0.02f, -0.015f}, "arrow-right",
              {"التربة", "Soil", "Boden", "Sol"}},
         }}},
        {"scene-1-2", {0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.024f, 0.01f, 0.0f}, {0.018f, 0.02f, 0.03f}}, {{0.0f, 0.02f, 0.002f}, {0.018f, 0.04f, 0.026f}}, {{0.022f, 0.014f, 0.0f}, {0.018f, 0.028f, 0.03f}}}},
         {"النبع", "The Spring", "Die Quelle", "La source"},
         {"في باطن الجبل يتجمع الماء بين طبقات الحجر. "
          "ثم يجد شقا فيخرج إلى النور نبعا صافيا باردا. "
          "هنا يولد نهرنا.",
         "Deep inside the mountain, the water gathers between layers of stone. "
          "At last it finds a crack and bubbles out into the light as a clear, cold spring. "
          "This is where our river is born.",
         "Tief im Inneren des Berges sammelt sich das Wasser zwischen den Gesteinsschichten. "
          "Schließlich findet es einen Spalt und sprudelt als klare, kalte Quelle ans Licht. "
          "Hier wird unser Fluss geboren.",
         "Au cœur de la montagne, l'eau s'accumule entre les couches de roche. "
          "Enfin, elle trouve une fissure et jaillit à la lumière en une source claire et froide. "
          "C'est ici que naît notre fleuve."},
         {{
             {"annotation-1-2-1", Direction::right, 0.07f, 0.8f, false, {-0.026f, 0.032f, 0.015f}, "label",
              {"طبقات الحجر", "Stone layers", "Gesteinsschichten", "Couches de roche"}},
             {"annotation-1-2-2", Direction::down, 0.18f, 0.8f, true, {-0.026f, 0.032f, -0.015f}, "label",
              {"المياه الجوفية", "Groundwater", "Grundwasser", "Eau souterraine"}},
             {"annotation-1-2-3", Direction::left, 0.36f, 2.0f, false, {0.0f, 0.052f, 0.015f}, "label",
              {"الشق", "Crack", "Spalt", "Fissure"}},
             {"annotation-1-2-4", Direction::up, 0.49f, 1.0f, false, {0.0f, 0.052f, -0.015f}, "arrow-up",
              {"النبع", "Spring", "Quelle", "Source"}},
             {"annotation-1-2-5", Direction::right, 0.67f, 0.5f, true, {0.026f, 0.04f, 0.015f}, "label",
              {"ماء صاف", "Clear water", "Klares Wasser", "Eau claire"}},
             {"annotation-1-2-6", Direction::up, 0.8f, 0.5f, true, {0.026f, 0.04f, -0.015f}, "label",
              {"منبع النهر", "River source", "Flussursprung", "Naissance du fleuve"}},
         }}},
        {"scene-1-3", {-0.05f, 0.0f, -0.07f}, borderSize,
         {{{{0.0f, 0.015f, 0.014f}, {0.064f, 0.03f, 0.014f}}, {{-0.018f, 0.008f, -0.01f}, {0.022f, 0.016f, 0.022f}}, {{0.018f, 0.011f, -0.01f}, {0.022f, 0.022f, 0.022f}}}},
         {"الجدول الجبلي", "The Mountain Stream", "Der Gebirgsbach", "Le torrent de montagne"},
         {"ينحدر الجدول الصغير مسرعا على المنحدر الشديد. "
          "يقفز فوق الحصى ويحمل معه الحجارة الصغيرة. "
          "وتنضم إليه جداول أخرى فيكبر شيئا فشيئا.",
         "The young stream rushes down the steep slope. "
          "It jumps over pebbles and carries small stones along with it. "
          "Other trickles join it, and it grows a little stronger as it goes.",
         "Der junge Bach stürzt den steilen Hang hinab. "
          "Er springt über Kiesel und nimmt kleine Steine mit sich. "
          "Andere Rinnsale kommen hinzu, und er wird immer ein wenig stärker.",
         "Le jeune torrent dévale la pente raide. "
          "Il saute par-dessus les cailloux et emporte de petites pierres avec lui. "
          "D'autres ruisselets le rejoignent, et il grossit peu à peu."},
         {{
             {"annotation-1-3-1", Direction::down, 0.09f, 0.8f, true, {0.0f, 0.042f, 0.015f}, "label",
              {"منحدر شديد", "Steep slope", "Steilhang", "Pente raide"}},
             {"annotation-1-3-2", Direction::left, 0.2f, 2.0f, false, {-0.026f, 0.042f, 0.015f}, "label",
              {"تيار سريع", "Fast current", "Schnelle Strömung", "Courant rapide"}},
             {"annotation-1-3-3", Direction::up, 0.33f, 1.0f, false, {-0.026f, 0.028f, -0.015f}, "label",
              {"الحصى", "Pebbles", "Kiesel", "Cailloux"}},
             {"annotation-1-3-4", Direction::right, 0.51f, 0.5f, true, {0.0f, 0.028f, -0.015f}, "arrow-left",
              {"حجارة صغيرة", "Small stones", "Kleine Steine", "Petites pierres"}},
             {"annotation-1-3-5", Direction::up, 0.64f, 0.5f, true, {0.026f, 0.034f, -0.015f}, "label",
              {"رافد صغير", "Side trickle", "Rinnsal", "Ruisselet"}},
             {"annotation-1-3-6", Direction::right, 0.82f, 0.8f, false, {0.026f, 0.034f, 0.015f}, "arrow-down",
              {"الجدول يكبر", "Growing stream", "Wachsender Bach", "Le torrent grossit"}},
         }}},
        {"scene-1-4", {0.05f, 0.0f, -0.07f}, borderSize,
         {{{{-0.022f, 0.02f, 0.012f}, {0.022f, 0.04f, 0.02f}}, {{0.0f, 0.013f, 0.0f}, {0.02f, 0.026f, 0.02f}}, {{0.022f, 0.007f, -0.012f}, {0.022f, 0.014f, 0.02f}}}},
         {"الشلال", "The Waterfall", "Der Wasserfall", "La cascade"},
         {"عند حافة جرف يسقط الجدول فجأة إلى الأسفل. "
          "يرتطم الماء بالصخور في الأسفل ويملأ الهواء برذاذ ناعم. "
          "وفي ضوء الشمس يلمع قوس قزح صغير فوق البركة.",
         "At the edge of a cliff, the stream suddenly falls into the depth. "
          "The water crashes onto the rocks below and fills the air with fine spray. "
          "In the sunlight, a small rainbow shines above the pool.",
         "Am Rand einer Klippe stürzt der Bach plötzlich in die Tiefe. "
          "Das Wasser prallt auf die Felsen darunter und erfüllt die Luft mit feinem Sprühnebel. "
          "Im Sonnenlicht leuchtet ein kleiner Regenbogen über dem Becken.",
         "Au bord d'une falaise, le torrent tombe soudain dans le vide. "
          "L'eau s'écrase sur les rochers en contrebas et remplit l'air d'une fine bruine. "
          "Dans la lumière du soleil, un petit arc-en-ciel brille au-dessus du bassin."},
         {{
             {"annotation-1-4-1", Direction::left, 0.06f, 2.0f, false, {-0.026f, 0.052f, 0.015f}, "label",
              {"الجرف", "Cliff", "Klippe", "Falaise"}},
             {"annotation-1-4-2", Direction::up, 0.22f, 1.0f, false, {0.0f, 0.052f, 0.015f}, "arrow-left",
              {"الماء المتساقط", "Falling water", "Fallendes Wasser", "Chute d'eau"}},
             {"annotation-1-4-3", Direction::right, 0.35f, 0.5f, true, {0.0f, 0.038f, -0.015f}, "arrow-up",
              {"الصخور السفلى", "Rocks below", "Felsen unten", "Rochers en bas"}},
             {"annotation-1-4-4", Direction::up, 0.48f, 0.5f, true, {0.026f, 0.038f, 0.015f}, "arrow-left",
              {"الرذاذ", "Spray", "Sprühnebel", "Bruine"}},
             {"annotation-1-4-5", Direction::right, 0.66f, 0.8f, false, {0.026f, 0.026f, -0.015f}, "label",
              {"قوس قزح", "Rainbow", "Regenbogen", "Arc-en-ciel"}},
             {"annotation-1-4-6", Direction::down, 0.79f, 0.8f, true, {-0.026f, 0.026f, -0.015f}, "arrow-right",
              {"البركة", "Pool", "Becken", "Bassin"}},
         }}},
    }}};
// clang-format on

}  // namespace content::sample
