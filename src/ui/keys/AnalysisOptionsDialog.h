#pragma once
// "fConfigAnaly": the analysis options of the open base (minimum key length,
// final "s", words with capitals), used by the next analysis and kept in the
// base's settings file.
#include "core/keys/KeyAnalyzer.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace velarin {
class AppSettings;
}

namespace velarin::ui {

class AnalysisOptionsDialog : public QDialog {
public:
    AnalysisOptionsDialog(KeyAnalyzer& analyzer, const AppSettings& settings,
                          QWidget* parent = nullptr);

    // "&Configurer" of the keys window: centred and modal.
    static void configure(KeyAnalyzer& analyzer, const AppSettings& settings,
                          QWidget* parent = nullptr);

    void accept() override; // "&Ok"

private:
    void showOptions(const AnalysisOptions& options);
    AnalysisOptions chosen() const;

    KeyAnalyzer& m_analyzer;
    const AppSettings& m_settings;
    QCheckBox* m_removeFinalS;
    QCheckBox* m_initialCapital;
    QCheckBox* m_allCapitals;
    QRadioButton* m_length[3]; // 2, 3 and 4 letters
};

} // namespace velarin::ui
