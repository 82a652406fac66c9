/*
 * Extends Qt's font dialog with a colour list holding the sixteen named colours of kColours, each
 * with a swatch icon and its QColor as item data. A "Personnalisée" entry is appended when the
 * starting colour matches none of them. The list is placed in the group of effects, found by
 * looking for check boxes, or below the dialog's grid when that group has no box layout.
 * selectedColour reads back the current item's data.
 */
#include "ui/mainwindow/CharacterDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace velarin::ui {

namespace {

struct NamedColour {
    const char* name;
    QRgb rgb;
};

// The sixteen colours of the character dialogs of the desktops of old.
const NamedColour kColours[] = {
    {"Noir", 0x000000},      {"Marron", 0x800000}, {"Vert", 0x008000},        {"Olive", 0x808000},
    {"Bleu marine", 0x000080}, {"Pourpre", 0x800080}, {"Sarcelle", 0x008080},  {"Gris", 0x808080},
    {"Argenté", 0xC0C0C0},   {"Rouge", 0xFF0000},  {"Vert clair", 0x00FF00},  {"Jaune", 0xFFFF00},
    {"Bleu", 0x0000FF},      {"Fuchsia", 0xFF00FF}, {"Bleu clair", 0x00FFFF}, {"Blanc", 0xFFFFFF},
};

// A 16 by 12 pixel block of the colour, used as the icon of a list entry.
QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The group of the effects: the one that holds the strikethrough and underline boxes.
QGroupBox* effectsGroup(const QWidget* dialog)
{
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
        if (!group->findChildren<QCheckBox*>().isEmpty())
            return group;
    }
    // Null when no group holds a check box; placeColourList then falls back to the dialog's own
    // grid.
    return nullptr;
}

} // namespace

CharacterDialog::CharacterDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QFontDialog(parent)
{
    setOption(QFontDialog::DontUseNativeDialog); // a desktop's own dialog has no place for the colour
    setCurrentFont(font);
    m_colours = new QComboBox(this);
    m_colours->setObjectName(QStringLiteral("ComboCouleur"));
    for (const NamedColour& c : kColours)
        m_colours->addItem(swatch(QColor(c.rgb)), QString::fromUtf8(c.name), QColor(c.rgb));
    placeColourList();
    setCurrentColour(colour);
}

void CharacterDialog::placeColourList()
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Couleur:"), this);
    label->setBuddy(m_colours);
    row->addWidget(label);
    row->addWidget(m_colours, 1);
    QGroupBox* effects = effectsGroup(this);
    // The row joins the effects group only when that group's layout is a box layout; otherwise it
    // spans a new last row of the dialog's grid.
    if (auto* column = effects ? qobject_cast<QBoxLayout*>(effects->layout()) : nullptr)
        column->addLayout(row);
    else if (auto* own = qobject_cast<QGridLayout*>(layout()))
        own->addLayout(row, own->rowCount(), 0, 1, own->columnCount());
}

QColor CharacterDialog::selectedColour() const { return m_colours->currentData().value<QColor>(); }

void CharacterDialog::setCurrentColour(const QColor& colour)
{
    // Searches from the end, comparing rgb() values, so alpha plays no part; example: a colour of
    // 0x808080 stops at "Gris", index 7.
    int index = m_colours->count() - 1;
    while (index >= 0 && m_colours->itemData(index).value<QColor>().rgb() != colour.rgb())
        --index;
    // Not found: a "Personnalisée" entry is appended, and each further unmatched colour adds
    // another one.
    if (index < 0) {
        m_colours->addItem(swatch(colour), QStringLiteral("Personnalisée"), colour);
        index = m_colours->count() - 1;
    }
    m_colours->setCurrentIndex(index);
}

} // namespace velarin::ui
