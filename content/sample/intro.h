// The intro of the sample book: the lines of its 3D paragraph, one plate each, spoken one after
// another into the intro's narration. Every text comes in the order of languageCodes.
#pragma once

#include "content/sample/types.h"

namespace content::sample {

inline constexpr std::array<Texts, 5> introLines{{
    {"مرحبا بك في رحلة النهر", "Welcome to The River's Journey", "Willkommen zur Reise des Flusses",
     "Bienvenue dans Le voyage du fleuve"},
    {"وجه الكاميرا نحو صفحة من الكتاب", "Point the camera at a page of the book", "Richte die Kamera auf eine Seite des Buches",
     "Dirigez la caméra vers une page du livre"},
    {"المس مشهدا لتسمع قصته", "Tap a scene to hear its story", "Tippe auf eine Szene, um ihre Geschichte zu hören",
     "Touchez une scène pour écouter son histoire"},
    {"تظهر الملاحظات مع تقدم القصة", "Notes appear as the story goes on", "Hinweise erscheinen im Lauf der Geschichte",
     "Des notes apparaissent au fil de l'histoire"},
    {"افتح القائمة للإعدادات والمساعدة", "Open the menu for settings and help", "Öffne das Menü für Einstellungen und Hilfe",
     "Ouvrez le menu pour les réglages et l'aide"},
}};

}  // namespace content::sample
