#pragma once

// Qt's own texts (the standard file, colour, font and message dialogs, their buttons, the edit
// context menus) in Chinese, for every program of the system. Looks in Qt's translations folder,
// then in "translations" beside the program (where a Windows installation keeps them). Installing
// twice changes nothing. Needs the application object; returns whether the translations are in.
bool InstallQtChineseTranslations();
