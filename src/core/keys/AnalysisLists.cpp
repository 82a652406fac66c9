/*
 * Fills a KeyAnalyzer from an open base: options from the settings file, known keys from the key
 * table, "ClefsInitiales" and the field value lists, and stop words from built-ins plus
 * "NomsCommuns". load runs these steps in that order. Without a database, or for a read-only base,
 * the known keys stay empty and no common nouns are read.
 */
#include "core/keys/AnalysisLists.h"

#include "core/keys/KeyTable.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

const QString AnalysisLists::kAnalysisSection = QStringLiteral("ANALYSE");

AnalysisOptions AnalysisLists::readOptions(const AppSettings& settings)
{
    AnalysisOptions o;
    // The stored number is taken as is. The dialog's lengthChoice maps values outside 2 to 3 onto
    // 4 when they are shown.
    o.minKeyLength = static_cast<int>(settings.number(BaseKeys::Analyse::LongMinClef));
    o.removeFinalS = settings.flag(BaseKeys::Analyse::RetireS);
    o.initialCapital = settings.flag(BaseKeys::Analyse::InitialeMaj);
    o.allCapitals = settings.flag(BaseKeys::Analyse::ToutMaj);
    return o;
}

void AnalysisLists::buildKnownKeys(KeyAnalyzer& analyzer, IdeaBase& base)
{
    KnownKeys& keys = analyzer.knownKeys;
    // Cleared first, so that a base without a database, or a read-only one, keeps no keys from the
    // previous load.
    keys.clear();
    Database* db = base.database();
    if (!db || base.readOnly())
        return;
    try {
        // The guard lasts to the end of the try block, so the busy state covers all three sources
        // and also ends when an error is thrown.
        const BusyGuard busy(base.status(), QStringLiteral("Construction de la liste des clefs d'analyse"));
        keys.addCounted(KeyTable::keyCounts(*db));
        BaseOptions options(base);
        keys.addInitialKeys(options.readOption(kAnalysisSection, QStringLiteral("ClefsInitiales")));
        // Only the "STD" configuration is read. Variables whose name begins with "SYS", in any
        // case, are left out.
        const auto lists = db->openSnapshot(QStringLiteral(
            "SELECT SYSProfileVar, SYSProfileString FROM SYSProfile WHERE SYSConfig = 'STD'"));
        for (const auto& row : lists->rows()) {
            if (!row[0].toString().startsWith(QLatin1String("SYS"), Qt::CaseInsensitive))
                keys.addValueList(row[1].toString());
        }
    } catch (const DbError& e) {
        // Keys added before the error stay in the list.
        base.errors().reportError(errorText(
            QStringLiteral("Erreur lors de la construction de la liste des clefs:"), e.description()));
    }
}

void AnalysisLists::buildStopWords(KeyAnalyzer& analyzer, IdeaBase& base)
{
    QString commonNouns;
    if (base.database() && !base.readOnly()) {
        try {
            // On error, the common nouns stay empty.
            commonNouns = BaseOptions(base).readOption(kAnalysisSection, QStringLiteral("NomsCommuns"));
        } catch (const DbError&) {
            // A base without the option simply has no common nouns of its own.
        }
    }
    // Built in every case, with the read-only flag and possibly no common nouns.
    analyzer.stopWords.build(base.readOnly(), commonNouns);
}

void AnalysisLists::load(KeyAnalyzer& analyzer, IdeaBase& base, const AppSettings& settings)
{
    analyzer.options = readOptions(settings);
    buildKnownKeys(analyzer, base);
    buildStopWords(analyzer, base);
}

} // namespace velarin
