#pragma once
// The similarity search in the windows: from the current idea, from the
// clipboard's text or from a typed text, into the idea list, whose column
// "Clefs communes" then shows the keys each idea shares and its score.
#include <QObject>
#include <QString>

#include <map>

namespace velarin::ui {

class ProgramShell;

class SimilarIdeasDriver : public QObject {
public:
    explicit SimilarIdeasDriver(ProgramShell& shell) : m_shell(shell) {}

    // "&Semblables à l'idée courante..." and the similarity button.
    void fromCurrentIdea();
    // "Semblables à la &Copie...".
    void fromClipboard();
    // "&Naturelle...": the text typed in the small window "Entrez un texte...".
    void fromTypedText();

    static constexpr int kSharedKeysColumn = 4;

private:
    void fromText(const QString& text);
    void search(const QString& source);
    void showSharedKeys();

    ProgramShell& m_shell;
    // The column's text for each idea of the last search: score and shared keys.
    std::map<QString, QString> m_sharedKeys;
};

} // namespace velarin::ui
