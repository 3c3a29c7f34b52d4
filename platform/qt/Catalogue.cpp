#include "platform/qt/Catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/Translate.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

const QTranslator* g_own = nullptr;

// What the catalogue gave each text it has, kept for the run: Tr hands out views of it. Only
// the catalogue's own texts are kept, so the map never grows past the catalogue.
std::mutex g_foundMutex;
std::unordered_map<std::string, std::string> g_found;

std::string_view Lookup(std::string_view source)
{
    const std::string key(source);
    const std::lock_guard lock(g_foundMutex);
    if (const auto found = g_found.find(key); found != g_found.end()) {
        return found->second;
    }
    const QString translated
        = g_own == nullptr ? QString() : g_own->translate(kTextContext, key.c_str());
    if (translated.isEmpty()) {
        return {};
    }
    return g_found.emplace(key, translated.toStdString()).first->second;
}

} // namespace

Catalogue::Catalogue(Language language) : m_language(language)
{
    if (language == Language::English) {
        m_ownLoaded = m_own.load(QStringLiteral(":/i18n/zaptile3_en.qm"));
    }
    if (m_ownLoaded) {
        g_own = &m_own;
        InstallTranslation(&Lookup);
    }
}

Catalogue::~Catalogue()
{
    if (m_ownLoaded) {
        InstallTranslation(nullptr);
        g_own = nullptr;
        const std::lock_guard lock(g_foundMutex);
        g_found.clear();
    }
}

bool Catalogue::HasOwnTexts() const { return m_language == Language::Chinese || m_ownLoaded; }

void Catalogue::InstallInto(QCoreApplication& application)
{
    // Qt speaks English by itself. Read only once an application needs it: --help and the
    // command line's errors show none of Qt's texts.
    if (m_language == Language::Chinese && m_qt.isEmpty()
        && m_qt.load(
            QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        application.installTranslator(&m_qt);
    }
}

} // namespace platform
