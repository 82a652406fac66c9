/*
 * Builds the modal dialog that settles a new link's type and label before it is stored. The
 * destination's identifier and title are shown in read-only, mouse-selectable panels, the type
 * combo lists LinkTypes::offered(), and the label field is limited to LinkStore::kTextWidth
 * characters. Each change of type overwrites the label with LinkTypes::proposedLabel for that type
 * and the departure idea. "&Continuer" accepts and "&Annuler" rejects, after which the caller
 * reads type() and label().
 */
#include "ui/links/LinkDialog.h"

#include "core/links/LinkStore.h"
#include "core/links/LinkTypes.h"
#include "ui/keys/DialogControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

QLabel* panel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

LinkDialog::LinkDialog(const QString& departure, const QString& destination, const QString& destinationTitle,
                       QWidget* parent)
    : QDialog(parent), m_departure(departure)
{
    setObjectName(QStringLiteral("fLibelLiens"));
    setWindowTitle(QStringLiteral("Définir un nouveau lien"));
    setModal(true);

    m_type = named(new QComboBox(this), QStringLiteral("ComboType"));
    for (const LinkType& offer : LinkTypes::offered())
        m_type->addItem(offer.name);
    m_label = named(new QLineEdit(this), QStringLiteral("TexteLibelle"));
    m_label->setMaxLength(LinkStore::kTextWidth);
    // The minimum width is half the advance of kTextWidth + 2 'W' characters, so with a width of n
    // the field is at least as wide as (n + 2) / 2 wide letters.
    m_label->setMinimumWidth(m_label->fontMetrics().horizontalAdvance(QString(LinkStore::kTextWidth + 2, u'W')) / 2);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Idée destination:"), panel(destination, QStringLiteral("LabelDestination"), this));
    form->addRow(QStringLiteral("Titre destination:"), panel(destinationTitle, QStringLiteral("LabelTitre"), this));
    auto* typeCaption = new QLabel(QStringLiteral("&Type:"), this);
    typeCaption->setBuddy(m_type);
    form->addRow(typeCaption, m_type);
    auto* labelCaption = new QLabel(QStringLiteral("&Libellé:"), this);
    labelCaption->setBuddy(m_label);
    form->addRow(labelCaption, m_label);

    auto* next = named(new QPushButton(QStringLiteral("&Continuer"), this), QStringLiteral("CommandContinuer"));
    next->setDefault(true);
    auto* cancel = named(new QPushButton(QStringLiteral("&Annuler"), this), QStringLiteral("CommandAnnuler"));
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The signal is connected only after the items are added, so filling the combo proposes no
    // label.
    connect(m_type, &QComboBox::currentIndexChanged, this, &LinkDialog::typeChosen);
    // The first addItem already made index 0 current, so setCurrentIndex(0) emits no change; the
    // explicit typeChosen call is what proposes the first label, and with no offered types the
    // type and the proposal start empty.
    m_type->setCurrentIndex(0);
    typeChosen();
}

void LinkDialog::typeChosen()
{
    // Choosing a type discards any label the user had typed; QLineEdit's maximum length cuts a
    // longer proposal.
    m_label->setText(LinkTypes::proposedLabel(m_type->currentText(), m_departure));
}

QString LinkDialog::type() const { return m_type->currentText(); }

QString LinkDialog::label() const { return m_label->text(); }

} // namespace velarin::ui
