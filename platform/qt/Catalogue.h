#pragma once

// The catalogue of the player's language, built into the program, and Qt's own texts in that
// language (the standard buttons, the command line's headings). Chinese, the language the
// texts are written in, has no catalogue of the program's own.

#include <QTranslator>

#include "platform/Language.h"

class QCoreApplication;

namespace platform {

class Catalogue {
public:
    // Loads the catalogues and installs the program's lookup (platform::Tr); made once, at the
    // start of the run, before any thread starts.
    explicit Catalogue(Language language);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    Language language() const { return m_language; }

    // Whether the program's catalogue for the language is there (Chinese needs none).
    bool HasOwnTexts() const;

    // Hands Qt's own texts in the language to the application, for what Qt translates itself.
    void InstallInto(QCoreApplication& application);

private:
    Language m_language;
    QTranslator m_own;
    QTranslator m_qt;
    bool m_ownLoaded = false;
};

} // namespace platform
