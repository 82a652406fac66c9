#pragma once
// The commands of the "&Idée" menu and of the main window's idea controls, as
// the windows call them: new, save, reach, delete, lock, protection level,
// keystrokes in the title and text boxes, the read-only panel.
#include <QString>

namespace velarin {

class IdeaWorkspace;

class IdeaCommands {
public:
    explicit IdeaCommands(IdeaWorkspace& ws) : m_ws(ws) {}

    // "&Nouvelle" and the button Command_nouveau.
    bool newIdea();
    // "&Enregistrer" and Command_enregistrer: saves even without changes.
    bool save();
    // "&Atteindre ...": whether the dialog accepts the typed text ("&Continuer");
    // a text refused beeps and keeps the dialog open.
    bool acceptReachText(const QString& typed);
    // After the dialog: the typed text, or the current idea again when cancelled.
    bool reach(const QString& typed, bool cancelled);
    // Whether "S&upprimer" is enabled.
    bool canDelete() const;
    // "S&upprimer": checks the reference and the outline, asks, then deletes.
    void deleteIdea();
    // Click on the read-only panel LabelReadOnly.
    void readOnlyPanelClicked();
    // CheckVerrou changed to `checked`; returns the state the box must show.
    bool lockChanged(bool checked);
    // A level chosen in ListeProtection; returns the index to select.
    int chooseProtectionLevel(int index);
    // A key pressed in the title (titleBox) or text box; false: refused (beep).
    bool keystroke(bool titleBox);
    // Text about to reach the title or text box without a key (dropped,
    // pasted with the mouse, composed by an input method): refused (beep) as
    // a key is, but the edit mode is tried at once.
    bool insertion(bool titleBox);
    // The content of the title or text box changed.
    void contentChanged();
    // The key list box loses the focus; `recorded` is its text at focus-in.
    void keyListFocusLost(const QString& recorded);
    // Whether the "Analyser" button may analyse now.
    bool canAnalyseNow() const;

private:
    // Every change of the boxes: edit mode tried (minUnits as for
    // EditOnTyping), then refused or the idea marked modified.
    bool changeBox(bool titleBox, int minUnits);

    IdeaWorkspace& m_ws;
};

} // namespace velarin
