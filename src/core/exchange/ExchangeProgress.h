#pragma once
// What a transfer between bases shows while it runs: the four counters, and
// the "&Stop" button that ends it after the idea being copied.
#include <QString>

namespace velarin {

enum class ExchangeDirection { Import, Export };

struct ExchangeCounters {
    int added = 0;
    int updated = 0;
    int known = 0;
    int failed = 0;
    bool started = false; // "ND" until the first idea
};

// The progress window of a transfer; every call is answered.
class ExchangeProgress {
public:
    virtual ~ExchangeProgress() = default;
    // Shown above the other windows, for the exchange base at path.
    virtual void open(ExchangeDirection direction, const QString& path) = 0;
    virtual void showCounters(const ExchangeCounters& counters) = 0;
    // Lets pending events run; true when "&Stop" was pressed since the last call.
    virtual bool stopPressed() = 0;
    // Some ideas could not be copied: the file at path tells which and why.
    virtual void showReport(const QString& path) = 0;
    virtual void close() = 0;
};

namespace ExchangeTexts {
QString caption(ExchangeDirection direction);   // "Importation", "Exportation"
QString line(ExchangeDirection direction);      // "Importation en cours depuis:", ...
// A counter as the window shows it: "ND" before the first idea.
QString counter(const ExchangeCounters& counters, int value);
inline const QString kAdded = QStringLiteral("Nouvelle(s):");
inline const QString kUpdated = QStringLiteral("Mise(s) à jour:");
inline const QString kKnown = QStringLiteral("Connue(s):");
inline const QString kFailed = QStringLiteral("Erronnée(s):");
inline const QString kStopQuestion = QStringLiteral(
    "La commande interrompt l'importation sans annuler les transferts déjà effectués.\r\nEtes-vous sûr?");
// Where the ideas that could not be copied are listed.
QString reportLine(const QString& path);
// The four counters on one line: "Nouvelle(s): 3  Mise(s) à jour: 1  ...".
QString summary(const ExchangeCounters& counters);
} // namespace ExchangeTexts

} // namespace velarin
