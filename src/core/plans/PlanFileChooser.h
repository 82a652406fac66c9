#pragma once
// The rules of the dialog that designates a plan file in the base directory:
// what its name box shows, and what "&Continuer" makes of the typed text.  The
// dialog (ui/plans/PlanFileDialog) only shows the boxes and the file list.
#include "core/shell/Interaction.h"

#include <QString>

namespace velarin {

// What a plan file chooser returns: the full path (empty when cancelled), and
// whether the person already agreed to replace the file there.
struct PlanFileChoice {
    QString path;
    bool replaceConfirmed = false;
};

class PlanFileChooser {
public:
    // caption: "Ouvrir ...", "Fusionner avec ..." or "Enregistrer sous ...".
    PlanFileChooser(QString baseDirectory, QString caption, Interaction& ui);

    static inline const QString kPattern = QStringLiteral("*.pln");
    static inline const QString kOpenCaption = QStringLiteral("Ouvrir ...");
    static inline const QString kMergeCaption = QStringLiteral("Fusionner avec ...");
    static inline const QString kSaveCaption = QStringLiteral("Enregistrer sous ...");
    // Names of this length or more are refused.
    static constexpr int kMaxNameLength = 13;

    const QString& directory() const { return m_directory; }
    // The name box at opening, or after the list's pattern changed.
    QString nameForPattern(const QString& pattern = kPattern) const;
    // The name box after a file of the list was chosen.
    QString nameForFile(const QString& fileName) const;

    enum class Outcome {
        Accepted,   // path holds the full path of the file
        Refused,    // a message said why, the dialog stays open
        NewPattern, // pattern holds the list's new pattern
        ShowList,   // the list shows the base directory again
    };
    struct Result {
        Outcome outcome = Outcome::Refused;
        QString path;
        QString pattern;
        bool replaceConfirmed = false;
    };
    // "&Continuer" with the text of the name box.
    Result confirm(const QString& text) const;

private:
    bool ask(const QString& question) const;

    QString m_directory;
    QString m_caption;
    Interaction& m_ui;
};

} // namespace velarin
