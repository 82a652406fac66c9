#pragma once
// "EditFile": the send-to dialog "Envoyer à ...".  A name box, the directory
// list and the file list with their four patterns, the nine options of a send
// with the choice of inserting into a document open in LibreOffice, and
// "&Continuer" / "Annuler".  On "&Continuer" the options take the boxes'
// states and are written to the base's settings; the typed name is read by
// SendTargetName.
#include "core/textprod/SendOptions.h"
#include "core/textprod/TextSender.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace velarin {
class AppSettings;
class ErrorReporter;
} // namespace velarin

namespace velarin::ui {

class SendToDialog : public QDialog {
public:
    // directory: the directory last chosen; name: the proposed document name.
    SendToDialog(SendOptions& options, const AppSettings& settings, ErrorReporter& reporter,
                 const QString& directory, const QString& name, bool objectOffered, QWidget* parent = nullptr);

    // The chosen directory and name; both empty when cancelled.
    SendTarget target() const { return m_target; }

    // Runs "&Continuer" (the default button).
    void confirm();

private:
    void showDirectory(const QString& directory);
    void choosePattern(int index);
    void refreshFiles();
    QStringList listedFiles() const;

    SendOptions& m_options;
    const AppSettings& m_settings;
    ErrorReporter& m_reporter;
    QString m_directory;
    QString m_pattern;
    SendTarget m_target;
    QLineEdit* m_name = nullptr;
    QLabel* m_where = nullptr;
    QListWidget* m_directories = nullptr;
    QListWidget* m_files = nullptr;
    std::array<QRadioButton*, 6> m_patterns{};
    std::array<QCheckBox*, SendOptions::kCount> m_boxes{};
    QCheckBox* m_live = nullptr; // "Insérer dans le document ouvert dans LibreOffice"
};

} // namespace velarin::ui
