/*
 * Lets the person choose what to do with one analysis key and carries it out on "&Ok". The
 * KeyCorrection member holds the key, the chosen mode and the new key. The mode buttons set the
 * mode and show its explanation. refresh runs on each edit of the new key and on a timer every
 * kRefreshMs; it copies the new key in and enables only the modes m_correction allows. accept
 * confirms the correction against the KeyCorrections, reporting through the ErrorReporter, and
 * correctKey wraps all this and returns whether the key was corrected.
 */
#include "ui/keys/KeyCorrectionDialog.h"

#include "ui/keys/DialogControls.h"
#include "ui/shell/WindowUtils.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velarin::ui {

using Mode = KeyCorrection::Mode;

KeyCorrectionDialog::KeyCorrectionDialog(const QString& key, KeyCorrections& corrections,
                                         ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), m_correction(key), m_corrections(corrections), m_errors(errors)
{
    setObjectName(QStringLiteral("fRempKey"));
    setWindowTitle(QStringLiteral("Configuration de l'analyse"));
    setModal(true);

    auto* frame = named(new QGroupBox(QStringLiteral(" Gestion: "), this), QStringLiteral("Frame1"));
    m_remove = modeButton(QStringLiteral("&Retirer"), QStringLiteral("CmdRetirer"), Mode::Remove);
    m_eliminate = modeButton(QStringLiteral("&Eliminer"), QStringLiteral("CmdEliminer"), Mode::Eliminate);
    m_replace = modeButton(QStringLiteral("&Remplacer"), QStringLiteral("CmdRemplacer"), Mode::Replace);
    // The general prompt shows until a mode button is clicked; chooseMode then puts that mode's
    // explanation here.
    m_explanation = named(new QLabel(KeyCorrection::kPrompt, frame), QStringLiteral("Explication"));
    m_explanation->setWordWrap(true);
    m_explanation->setMinimumWidth(260);

    // The key is the caller's: the box shows it and cannot be changed.
    m_key = named(new QLineEdit(key, frame), QStringLiteral("Clef"));
    // Besides being read-only, the box is rewritten from m_correction by every refresh.
    m_key->setReadOnly(true);
    m_newKey = named(new QLineEdit(frame), QStringLiteral("NouvelleClef"));
    auto* keyLabel = named(new QLabel(QStringLiteral(" &Remplacer"), frame), QStringLiteral("LabelClef"));
    keyLabel->setBuddy(m_key);
    auto* newKeyLabel = named(new QLabel(QStringLiteral("&Par:"), frame), QStringLiteral("LabelPar"));
    newKeyLabel->setBuddy(m_newKey);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(m_remove, 0, 0);
    grid->addWidget(m_eliminate, 1, 0);
    grid->addWidget(m_replace, 2, 0);
    grid->addWidget(m_explanation, 0, 1, 3, 1);
    auto* keys = new QFormLayout;
    keys->addRow(keyLabel, m_key);
    keys->addRow(newKeyLabel, m_newKey);
    grid->addLayout(keys, 3, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(okCancelButtons(this));

    connect(m_newKey, &QLineEdit::textChanged, this, &KeyCorrectionDialog::refresh);
    m_timer = new QTimer(this);
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &KeyCorrectionDialog::refresh);
    // Besides edits, the timer reruns refresh every kRefreshMs (500 ms), so the enabled buttons
    // follow m_correction even while nothing is typed.
    m_timer->start();
    refresh();
}

QPushButton* KeyCorrectionDialog::modeButton(const QString& caption, const QString& name, Mode mode)
{
    auto* b = named(new QPushButton(caption, this), name);
    // Not auto-default, so Enter in the new-key box goes to the default "&Ok" rather than to a
    // mode button that had focus.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, mode] { chooseMode(mode); });
    return b;
}

void KeyCorrectionDialog::chooseMode(Mode mode)
{
    m_correction.setMode(mode);
    m_explanation->setText(KeyCorrection::explanation(mode));
}

void KeyCorrectionDialog::refresh()
{
    m_key->setText(m_correction.key());
    m_correction.setNewKey(m_newKey->text());
    m_remove->setEnabled(m_correction.modeEnabled(Mode::Remove));
    m_eliminate->setEnabled(m_correction.modeEnabled(Mode::Eliminate));
    m_replace->setEnabled(m_correction.modeEnabled(Mode::Replace));
}

void KeyCorrectionDialog::accept()
{
    // Stopping the timer first means no tick calls refresh while the correction is being confirmed
    // or afterwards.
    m_timer->stop();
    // The new key is copied once more so that confirm works on the box's final text.
    m_correction.setNewKey(m_newKey->text());
    m_correction.confirm(m_corrections, m_errors);
    QDialog::accept();
}

bool KeyCorrectionDialog::correctKey(const QString& key, KeyCorrections& corrections,
                                     ErrorReporter& errors, QWidget* parent)
{
    KeyCorrectionDialog dialog(key, corrections, errors, parent);
    centerForm(&dialog);
    showModal(&dialog);
    // The answer comes from m_correction after the dialog has closed; on "&Annuler" confirm was
    // never called.
    return dialog.corrected();
}

} // namespace velarin::ui
