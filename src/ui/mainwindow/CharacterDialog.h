#pragma once
// The dialog of "&Caractère...": the font dialog, with the colour of the
// characters among its effects beside strikethrough and underline.
#include <QFontDialog>

class QComboBox;

namespace velarin::ui {

class CharacterDialog : public QFontDialog {
public:
    CharacterDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QColor selectedColour() const;
    // Chooses colour in the list; a colour that the list lacks is added to it.
    void setCurrentColour(const QColor& colour);
    QComboBox* colourList() const { return m_colours; }

private:
    void placeColourList();

    QComboBox* m_colours = nullptr;
};

} // namespace velarin::ui
