/*
 * Shows the analysis options of a KeyAnalyzer in a modal dialog and writes them back on "&Ok". The
 * constructor reads the current options through AnalysisConfiguration::shown and sets the
 * controls. accept gathers them with chosen and passes them to AnalysisConfiguration::apply
 * together with the settings; "&Annuler" applies nothing. Each radio button stands for one minimum
 * key length, counted from kShortestChoice.
 */
#include "ui/keys/AnalysisOptionsDialog.h"

#include "core/keys/AnalysisConfiguration.h"
#include "ui/keys/DialogControls.h"
#include "ui/shell/WindowUtils.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velarin::ui {

AnalysisOptionsDialog::AnalysisOptionsDialog(KeyAnalyzer& analyzer, const AppSettings& settings,
                                             QWidget* parent)
    : QDialog(parent), m_analyzer(analyzer), m_settings(settings)
{
    setObjectName(QStringLiteral("fConfigAnaly"));
    setWindowTitle(QStringLiteral("Configurer l'analyse"));
    setModal(true);

    auto* frame = named(new QGroupBox(QStringLiteral(" &Options: "), this), QStringLiteral("Frame1"));
    m_removeFinalS = named(new QCheckBox(QStringLiteral("&Retirer les s terminaux"), frame),
                           QStringLiteral("RetireS"));
    m_initialCapital =
        named(new QCheckBox(QStringLiteral("&ajouter les mots à &initiale majuscule"), frame),
              QStringLiteral("InitialeMaj"));
    m_allCapitals = named(new QCheckBox(QStringLiteral("Ajouter les mots tout en &majuscules"), frame),
                          QStringLiteral("ToutMaj"));
    auto* lengthLabel =
        named(new QLabel(QStringLiteral("Longueur minimale:"), frame), QStringLiteral("LabelLongueur"));
    const QString captions[] = {QStringLiteral("&2"), QStringLiteral("&3"), QStringLiteral("&4  lettres")};
    auto* lengths = new QHBoxLayout;
    lengths->addWidget(lengthLabel);
    for (int i = 0; i < 3; ++i) {
        // Object names carry the length, i plus kShortestChoice; where that is 2, as the captions
        // read, the buttons are Long2, Long3 and Long4.
        m_length[i] = named(new QRadioButton(captions[i], frame),
                            QStringLiteral("Long%1").arg(i + AnalysisConfiguration::kShortestChoice));
        lengths->addWidget(m_length[i]);
    }
    auto* options = new QVBoxLayout(frame);
    options->addWidget(m_removeFinalS);
    options->addWidget(m_initialCapital);
    options->addWidget(m_allCapitals);
    options->addLayout(lengths);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(okCancelButtons(this));

    showOptions(AnalysisConfiguration::shown(m_analyzer));
}

void AnalysisOptionsDialog::showOptions(const AnalysisOptions& options)
{
    m_removeFinalS->setChecked(options.removeFinalS);
    m_initialCapital->setChecked(options.initialCapital);
    m_allCapitals->setChecked(options.allCapitals);
    // The button index is the length minus kShortestChoice, so with kShortestChoice 2 a length of
    // 3 ticks m_length[1]; minKeyLength must lie within the three choices.
    m_length[options.minKeyLength - AnalysisConfiguration::kShortestChoice]->setChecked(true);
}

AnalysisOptions AnalysisOptionsDialog::chosen() const
{
    AnalysisOptions o;
    o.removeFinalS = m_removeFinalS->isChecked();
    o.initialCapital = m_initialCapital->isChecked();
    o.allCapitals = m_allCapitals->isChecked();
    // kLongestChoice holds if no button is checked; otherwise the checked button's length replaces
    // it, and the buttons, sharing the frame as parent, are mutually exclusive.
    o.minKeyLength = AnalysisConfiguration::kLongestChoice;
    for (int i = 0; i < 3; ++i) {
        if (m_length[i]->isChecked())
            o.minKeyLength = i + AnalysisConfiguration::kShortestChoice;
    }
    return o;
}

void AnalysisOptionsDialog::accept()
{
    // A settings file that cannot be written is not reported; the options
    // still hold until the base is closed.
    AnalysisConfiguration::apply(chosen(), m_analyzer, m_settings);
    QDialog::accept();
}

void AnalysisOptionsDialog::configure(KeyAnalyzer& analyzer, const AppSettings& settings,
                                      QWidget* parent)
{
    AnalysisOptionsDialog dialog(analyzer, settings, parent);
    centerForm(&dialog);
    showModal(&dialog);
}

} // namespace velarin::ui
