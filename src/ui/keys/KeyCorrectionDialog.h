#pragma once
// "fRempKey": eliminates an analysis key from the whole base, or replaces it by
// another, as the person chooses.
#include "core/keys/KeyCorrection.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace velarin {
class ErrorReporter;
class KeyCorrections;
}

namespace velarin::ui {

class KeyCorrectionDialog : public QDialog {
public:
    KeyCorrectionDialog(const QString& key, KeyCorrections& corrections, ErrorReporter& errors,
                        QWidget* parent = nullptr);

    // Shows the dialog for key, centred and modal; true when the key was
    // eliminated or replaced (the caller then forgets it).
    static bool correctKey(const QString& key, KeyCorrections& corrections, ErrorReporter& errors,
                           QWidget* parent = nullptr);

    bool corrected() const { return m_correction.corrected(); }

    void accept() override; // "&Ok"

    static constexpr int kRefreshMs = 500;

private:
    QPushButton* modeButton(const QString& caption, const QString& name, KeyCorrection::Mode mode);
    void chooseMode(KeyCorrection::Mode mode);
    void refresh();

    KeyCorrection m_correction;
    KeyCorrections& m_corrections;
    ErrorReporter& m_errors;
    QPushButton* m_remove;
    QPushButton* m_eliminate;
    QPushButton* m_replace;
    QLabel* m_explanation;
    QLineEdit* m_key;
    QLineEdit* m_newKey;
    QTimer* m_timer;
};

} // namespace velarin::ui
