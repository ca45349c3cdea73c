// Chapter 3 of the sample book, "Across the Plain": meanders, irrigated fields, wetland and stone bridge.
// The page of target-3 and its four scenes; every text comes in the order of languageCodes.
#pragma once

#include "content/sample/types.h"

namespace content::sample {

// clang-format off
inline constexpr Target chapter3{
    "target-3", {0.0f, 0.0f, 1.0f}, pageWidth, pageHeight,
    {"في السهل", "Across the Plain", "Durch die Ebene", "À travers la plaine"},
    {{
        {"scene-3-1", {-0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.016f, 0.025f, 0.006f}, {0.028f, 0.05f, 0.026f}}, {{0.018f, 0.017f, 0.004f}, {0.024f, 0.034f, 0.022f}}, {{0.0f, 0.004f, -0.017f}, {0.05f, 0.008f, 0.012f}}}},
         {"المنعطفات", "The Meanders", "Die Mäander", "Les méandres"},
         {"في السهل المنبسط يبطئ النهر ويتعرج في منعطفات واسعة. "
          "وعند الجهة الخارجية لكل منعطف يحفر الماء في الضفة. "
          "أما في الجهة الداخلية فيترك الرمل والحصى.",
         "On the flat plain, the river slows down and winds in wide loops. "
          "On the outside of each bend, the water digs into the bank. "
          "On the inside, it leaves sand and gravel behind.",
         "In der flachen Ebene fließt der Fluss langsamer und windet sich in weiten Schleifen. "
          "An der Außenseite jeder Kurve nagt das Wasser am Ufer. "
          "An der Innenseite lässt es Sand und Kies liegen.",
         "Dans la plaine, le fleuve ralentit et serpente en larges boucles. "
          "À l'extérieur de chaque courbe, l'eau creuse la rive. "
          "À l'intérieur, elle dépose du sable et du gravier."},
         {{
             {"annotation-3-1-1", Direction::down, 0.06f, 0.8f, true, {-0.026f, 0.062f, 0.015f}, "label",
              {"السهل", "Plain", "Ebene", "Plaine"}},
             {"annotation-3-1-2", Direction::left, 0.22f, 2.0f, false, {0.0f, 0.062f, 0.015f}, "arrow-left",
              {"منعطف", "Loop", "Flussschleife", "Boucle"}},
             {"annotation-3-1-3", Direction::up, 0.35f, 1.0f, false, {0.026f, 0.046f, 0.015f}, "label",
              {"الضفة الخارجية", "Outer bank", "Außenufer", "Rive extérieure"}},
             {"annotation-3-1-4", Direction::right, 0.48f, 0.5f, true, {0.026f, 0.046f, -0.015f}, "arrow-up",
              {"التعرية", "Erosion", "Erosion", "Érosion"}},
             {"annotation-3-1-5", Direction::up, 0.66f, 0.5f, true, {0.0f, 0.02f, -0.015f}, "label",
              {"الضفة الداخلية", "Inner bank", "Innenufer", "Rive intérieure"}},
             {"annotation-3-1-6", Direction::right, 0.79f, 0.8f, false, {-0.026f, 0.02f, -0.015f}, "arrow-right",
              {"رمل وحصى", "Sand and gravel", "Sand und Kies", "Sable et gravier"}},
         }}},
        {"scene-3-2", {0.05f, 0.0f, 0.07f}, borderSize,
         {{{{-0.024f, 0.01f, 0.0f}, {0.018f, 0.02f, 0.03f}}, {{0.0f, 0.02f, 0.002f}, {0.018f, 0.04f, 0.026f}}, {{0.022f, 0.014f, 0.0f}, {0.018f, 0.028f, 0.03f}}}},
         {"ري الحقول", "Watering the Fields", "Die Felder bewässern", "L'irrigation des champs"},
         {"يحفر المزارعون قنوات صغيرة تنقل الماء من النهر إلى حقولهم. "
          "وينمو القمح والخضروات وأشجار الفاكهة جيدا بهذا الماء. "
          "وترفع مضخة الماء إلى الحقول الواقعة في مكان أعلى.",
         "Farmers dig small canals that lead water from the river to their fields. "
          "Wheat, vegetables and fruit trees grow well with this water. "
          "A pump lifts water to the fields that lie higher up.",
         "Bauern graben kleine Kanäle, die das Wasser vom Fluss auf ihre Felder leiten. "
          "Mit diesem Wasser wachsen Weizen, Gemüse und Obstbäume gut. "
          "Eine Pumpe hebt das Wasser zu den höher gelegenen Feldern.",
         "Les agriculteurs creusent de petits canaux qui amènent l'eau du fleuve jusqu'à leurs champs. "
          "Le blé, les légumes et les arbres fruitiers poussent bien grâce à cette eau. "
          "Une pompe monte l'eau vers les champs situés plus haut."},
         {{
             {"annotation-3-2-1", Direction::left, 0.08f, 2.0f, false, {-0.026f, 0.032f, 0.015f}, "label",
              {"المزارع", "Farmer", "Bauer", "Agriculteur"}},
             {"annotation-3-2-2", Direction::up, 0.19f, 1.0f, false, {-0.026f, 0.032f, -0.015f}, "label",
              {"القناة", "Canal", "Kanal", "Canal"}},
             {"annotation-3-2-3", Direction::right, 0.37f, 0.5f, true, {0.0f, 0.052f, 0.015f}, "label",
              {"القمح", "Wheat", "Weizen", "Blé"}},
             {"annotation-3-2-4", Direction::up, 0.5f, 0.5f, true, {0.0f, 0.052f, -0.015f}, "arrow-up",
              {"الخضروات", "Vegetables", "Gemüse", "Légumes"}},
             {"annotation-3-2-5", Direction::right, 0.63f, 0.8f, false, {0.026f, 0.04f, 0.015f}, "label",
              {"أشجار الفاكهة", "Fruit trees", "Obstbäume", "Arbres fruitiers"}},
             {"annotation-3-2-6", Direction::down, 0.81f, 0.8f, true, {0.026f, 0.04f, -0.015f}, "label",
              {"المضخة", "Pump", "Pumpe", "Pompe"}},
         }}},
        {"scene-3-3", {-0.05f, 0.0f, -0.07f}, borderSize,
         {{{{0.0f, 0.015f, 0.014f}, {0.064f, 0.03f, 0.014f}}, {{-0.018f, 0.008f, -0.01f}, {0.022f, 0.016f, 0.022f}}, {{0.018f, 0.011f, -0.01f}, {0.022f, 0.022f, 0.022f}}}},
         {"الأراضي الرطبة", "The Wetland", "Das Feuchtgebiet", "La zone humide"},
         {"في الربيع يفيض النهر على ضفتيه ويكون أرضا رطبة واسعة. "
          "ينمو القصب هنا طويلا وتضع الضفادع بيضها في الماء الضحل. "
          "وتأتي طيور مالك الحزين واللقالق لتصطاد الأسماك والضفادع.",
         "In spring, the river floods its banks and forms a wide wetland. "
          "Reeds grow tall here, and frogs lay their eggs in the shallow water. "
          "Herons and storks come to hunt for fish and frogs.",
         "Im Frühling tritt der Fluss über die Ufer und bildet ein weites Feuchtgebiet. "
          "Hier wächst hohes Schilf, und Frösche legen ihren Laich im flachen Wasser ab. "
          "Reiher und Störche kommen, um Fische und Frösche zu jagen.",
         "Au printemps, le fleuve déborde et forme une vaste zone humide. "
          "Les roseaux y poussent hauts, et les grenouilles pondent leurs œufs dans l'eau peu profonde. "
          "Les hérons et les cigognes viennent y chasser les poissons et les grenouilles."},
         {{
             {"annotation-3-3-1", Direction::up, 0.05f, 1.0f, false, {0.0f, 0.042f, 0.015f}, "label",
              {"الفيضان", "Flood", "Hochwasser", "Crue"}},
             {"annotation-3-3-2", Direction::right, 0.21f, 0.5f, true, {-0.026f, 0.042f, 0.015f}, "label",
              {"القصب", "Reeds", "Schilf", "Roseaux"}},
             {"annotation-3-3-3", Direction::up, 0.34f, 0.5f, true, {-0.026f, 0.028f, -0.015f}, "label",
              {"الضفدع", "Frog", "Frosch", "Grenouille"}},
             {"annotation-3-3-4", Direction::right, 0.52f, 0.8f, false, {0.0f, 0.028f, -0.015f}, "arrow-left",
              {"بيض الضفادع", "Frog spawn", "Froschlaich", "Œufs de grenouille"}},
             {"annotation-3-3-5", Direction::down, 0.65f, 0.8f, true, {0.026f, 0.034f, -0.015f}, "label",
              {"مالك الحزين", "Heron", "Reiher", "Héron"}},
             {"annotation-3-3-6", Direction::left, 0.78f, 2.0f, false, {0.026f, 0.034f, 0.015f}, "arrow-down",
              {"اللقلق", "Stork", "Storch", "Cigogne"}},
         }}},
        {"scene-3-4", {0.05f, 0.0f, -0.07f}, borderSize,
         {{{{-0.022f, 0.02f, 0.012f}, {0.022f, 0.04f, 0.02f}}, {{0.0f, 0.013f, 0.0f}, {0.02f, 0.026f, 0.02f}}, {{0.022f, 0.007f, -0.012f}, {0.022f, 0.014f, 0.02f}}}},
         {"الجسر الحجري", "The Stone Bridge", "Die Steinbrücke", "Le pont de pierre"},
         {"يعبر جسر حجري قديم النهر بين قريتين. "
          "تسمح أقواسه للماء بالمرور حتى عندما يرتفع النهر. "
          "وتعبره العربات وراكبو الدراجات والمشاة كل يوم.",
         "An old stone bridge crosses the river between two villages. "
          "Its arches let the water flow through, even when the river is high. "
          "Carts, cyclists and walkers cross it every day.",
         "Eine alte Steinbrücke überquert den Fluss zwischen zwei Dörfern. "
          "Ihre Bögen lassen das Wasser hindurch, auch wenn der Fluss Hochwasser führt. "
          "Jeden Tag überqueren sie Fuhrwerke, Radfahrer und Fußgänger.",
         "Un vieux pont de pierre enjambe le fleuve entre deux villages. "
          "Ses arches laissent passer l'eau, même quand le fleuve est en crue. "
          "Charrettes, cyclistes et promeneurs le traversent chaque jour."},
         {{
             {"annotation-3-4-1", Direction::right, 0.07f, 0.5f, true, {-0.026f, 0.052f, 0.015f}, "label",
              {"القرية", "Village", "Dorf", "Village"}},
             {"annotation-3-4-2", Direction::up, 0.18f, 0.5f, true, {0.0f, 0.052f, 0.015f}, "arrow-left",
              {"الجسر", "Bridge", "Brücke", "Pont"}},
             {"annotation-3-4-3", Direction::right, 0.36f, 0.8f, false, {0.0f, 0.038f, -0.015f}, "arrow-up",
              {"القوس", "Arch", "Bogen", "Arche"}},
             {"annotation-3-4-4", Direction::down, 0.49f, 0.8f, true, {0.026f, 0.038f, 0.015f}, "arrow-left",
              {"منسوب مرتفع", "High water", "Hochwasser", "Hautes eaux"}},
             {"annotation-3-4-5", Direction::left, 0.67f, 2.0f, false, {0.026f, 0.026f, -0.015f}, "label",
              {"العربة", "Cart", "Fuhrwerk", "Charrette"}},
             {"annotation-3-4-6", Direction::up, 0.8f, 1.0f, false, {-0.026f, 0.026f, -0.015f}, "arrow-right",
              {"راكب الدراجة", "Cyclist", "Radfahrer", "Cycliste"}},
         }}},
    }}};
// clang-format on

}  // namespace content::sample
