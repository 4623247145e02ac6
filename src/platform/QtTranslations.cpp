/*
 * Keeps at most one qtbase translator installed and swaps it when the locale name changes. A
 * function-local static remembers the name and the translator between calls.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    QString localeName;
    std::unique_ptr<QTranslator> translator;
};

Installed &installed()
{
    static Installed current;
    return current;
}

} // namespace

bool useQtTranslations(const QString &localeName)
{
    Installed &current = installed();
    if (localeName == current.localeName)
        return current.translator != nullptr;
    if (current.translator)
        QCoreApplication::removeTranslator(current.translator.get());
    current.translator.reset();
    // Stored before loading, so a locale that failed to load returns false on a repeated call
    // without another try.
    current.localeName = localeName;
    if (localeName.isEmpty())
        return false;

    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application gets only a raw pointer; the static record keeps the translator alive.
    QCoreApplication::installTranslator(translator.get());
    current.translator = std::move(translator);
    return true;
}
