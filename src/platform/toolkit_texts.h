#pragma once
// The toolkit's own words in the interface language: the standard buttons that the program sets
// itself, and the translations of the toolkit's file, colour and print dialogs.
#include <QString>

namespace zenk {

enum class StandardButton { Ok, Cancel, Yes, No, Retry };

/// The text of a standard button in the interface language.
QString StandardButtonText(StandardButton button);

/// The interface language of the desktop's locale: Japanese 0, Chinese 2, anything else (also "C") 1.
int SystemUiLanguage();

/// Loads the toolkit's translation for `language` (0 Japanese, 1 English, 2 Chinese), so that its
/// standard dialogs speak the interface language. Returns false when none is installed; the toolkit
/// then speaks English.
bool InstallToolkitTranslations(int language);

}  // namespace zenk
