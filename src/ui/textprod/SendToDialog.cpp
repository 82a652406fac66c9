/*
 * Builds the send-to form and keeps its lists in step: double-clicking a folder moves the
 * directory, a pattern button filters the file list, and picking a file copies its name into the
 * name box. confirm() first copies every check box into the options and writes them to the
 * settings, then reads the typed name through SendTargetName against the current directory,
 * pattern and listed files. A non-empty name accepts the dialog with that target; an empty one
 * switches the file list to the returned pattern, beeps and leaves the dialog open. target() stays
 * empty unless confirm accepted.
 */
#include "ui/textprod/SendToDialog.h"

#include "core/shell/ErrorReporter.h"
#include "core/textprod/SendTargetName.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

// Radio button i shows kPatterns[i] and is named OptPattern i; index 0 is the one checked when the
// dialog opens.
const std::array<const char*, 6> kPatterns{"*.doc", "*.rtf", "*.docx", "*.odt", "*.*", "*.bak"};
// kCaptions and kNames share the index of the options' values() and flags(): box i starts from
// value i and confirm writes it back to flag i, so all of them must keep the same order.
const std::array<const char*, SendOptions::kCount> kCaptions{
    "&Protection", "Numérotation &légale", "Forcer le style &Normal", "Pas de &texte", "&Identificateur ",
    "Clefs &gérées", "&Référence de l'idée", "Références de &détail", "&Objet"};
const std::array<const char*, SendOptions::kCount> kNames{"ChkProtection", "ChkNumLeg", "ChkForceNormal",
                                                          "ChkPasDeTexte", "ChkCluq", "ChkClefsGerees",
                                                          "ChkRefIdee", "ChkRefDetail", "ChkObjet"};
// Box indices: 7 is "Références de &détail", always hidden; 8 is "&Objet", shown only when the
// caller offers objects.
constexpr int kDetail = 7;
constexpr int kObject = 8;

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

SendToDialog::SendToDialog(SendOptions& options, const AppSettings& settings, ErrorReporter& reporter,
                           const QString& directory, const QString& name, bool objectOffered, QWidget* parent)
    : QDialog(parent), m_options(options), m_settings(settings), m_reporter(reporter)
{
    setObjectName(QStringLiteral("EditFile"));
    setWindowTitle(QStringLiteral("Envoyer à ..."));
    auto* grid = new QGridLayout(this);
    m_name = named(new QLineEdit(name, this), "Text1");
    grid->addWidget(new QLabel(QStringLiteral("&Nom du document :"), this), 0, 0);
    grid->addWidget(m_name, 1, 0, 1, 2);
    // Lets Alt+N focus the name box; the cast relies on the label placed just above at row 0,
    // column 0.
    qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(m_name);
    m_directories = named(new QListWidget(this), "Dir1");
    m_files = named(new QListWidget(this), "File1");
    m_where = named(new QLabel(this), "LblRepertoire");
    grid->addWidget(new QLabel(QStringLiteral("Documents :"), this), 2, 0);
    grid->addWidget(m_where, 2, 1);
    grid->addWidget(m_files, 3, 0);
    grid->addWidget(m_directories, 3, 1);
    auto* patterns = new QHBoxLayout;
    for (int i = 0; i < int(kPatterns.size()); ++i) {
        m_patterns[size_t(i)] = new QRadioButton(QString::fromLatin1(kPatterns[size_t(i)]), this);
        m_patterns[size_t(i)]->setObjectName(QStringLiteral("OptPattern%1").arg(i));
        patterns->addWidget(m_patterns[size_t(i)]);
        connect(m_patterns[size_t(i)], &QRadioButton::clicked, this, [this, i] { choosePattern(i); });
    }
    grid->addLayout(patterns, 4, 0, 1, 2);
    auto* checks = new QGridLayout;
    const auto values = options.values();
    for (int i = 0; i < SendOptions::kCount; ++i) {
        auto* box = named(new QCheckBox(QString::fromUtf8(kCaptions[size_t(i)]), this), kNames[size_t(i)]);
        box->setChecked(values[size_t(i)]);
        // Three boxes per row: box 7 goes to row 2, column 1, and the nine boxes fill rows 0 to 2,
        // which is why the LibreOffice box takes row 3 across all three columns.
        checks->addWidget(box, i / 3, i % 3);
        m_boxes[size_t(i)] = box;
    }
    // A hidden box keeps its checked state, and confirm still writes it into the options.
    m_boxes[kDetail]->setVisible(false);
    m_boxes[kObject]->setVisible(objectOffered);
    m_live = named(new QCheckBox(QStringLiteral("Insérer dans le document ouvert dans LibreOffice"), this), "ChkLibreOffice");
    m_live->setChecked(options.insertLive);
    checks->addWidget(m_live, 3, 0, 1, 3);
    grid->addLayout(checks, 5, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* go = named(new QPushButton(QStringLiteral("&Continuer"), this), "CmdContinuer");
    go->setDefault(true);
    buttons->addButton(go, QDialogButtonBox::AcceptRole);
    buttons->addButton(named(new QPushButton(QStringLiteral("Annuler"), this), "CmdAnnuler"),
                       QDialogButtonBox::RejectRole);
    // Only "&Continuer" runs confirm, and the button box's accepted signal is left unconnected, so
    // the dialog closes only when confirm accepts a name.
    connect(go, &QPushButton::clicked, this, &SendToDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 6, 0, 1, 2);

    // Rebuilding the file list can change its current item and so the name box; refreshFiles saves
    // and restores the typed name around the rebuild.
    connect(m_files, &QListWidget::currentTextChanged, m_name, &QLineEdit::setText);
    connect(m_files, &QListWidget::itemDoubleClicked, this, &SendToDialog::confirm);
    connect(m_directories, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The entry is joined to the current directory; ".." goes up a level, and showDirectory
        // cleans the result.
        showDirectory(QDir(m_directory).absoluteFilePath(item->text()));
    });
    m_patterns[0]->setChecked(true);
    m_pattern = QString::fromLatin1(kPatterns[0]);
    // When the given directory does not exist, m_directory stays empty and both lists stay empty.
    showDirectory(directory);
    m_name->selectAll();
    m_name->setFocus();
    resize(620, 420);
}

void SendToDialog::showDirectory(const QString& directory)
{
    const QDir dir(directory);
    // A directory that does not exist is ignored, keeping the former directory and its lists.
    if (!dir.exists())
        return;
    // Cleaning makes "a/b/.." into "a", so the label and later joins show no dot segments.
    m_directory = QDir::cleanPath(dir.absolutePath());
    m_directories->clear();
    // NoDot hides only ".", so ".." stays in the list as the way up.
    m_directories->addItems(dir.entryList(QDir::Dirs | QDir::NoDot, QDir::Name | QDir::IgnoreCase));
    m_where->setText(QStringLiteral("Répertoire : ") + m_directory);
    refreshFiles();
}

void SendToDialog::choosePattern(int index)
{
    m_pattern = QString::fromLatin1(kPatterns[size_t(index)]);
    refreshFiles();
}

void SendToDialog::refreshFiles()
{
    const QString typed = m_name->text();
    m_files->clear();
    QDir dir(m_directory);
    dir.setNameFilters({m_pattern});
    // Only files matching the current pattern are listed, by name ignoring case.
    m_files->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    m_name->setText(typed);
}

QStringList SendToDialog::listedFiles() const
{
    QStringList out;
    for (int i = 0; i < m_files->count(); ++i)
        out << m_files->item(i)->text();
    return out;
}

void SendToDialog::confirm()
{
    // The options are written before the name is checked, so the boxes' states are kept even when
    // the name is refused.
    const auto flags = m_options.flags();
    for (int i = 0; i < SendOptions::kCount; ++i)
        *flags[size_t(i)] = m_boxes[size_t(i)]->isChecked();
    m_options.insertLive = m_live->isChecked();
    m_options.write(m_settings);
    const SendTargetName read = SendTargetName::read(m_name->text(), m_directory, m_pattern, listedFiles());
    // The typed name may lead to another directory; the lists move there before the name is
    // judged, and the target below uses the new directory.
    if (read.directory != m_directory)
        showDirectory(read.directory);
    // With no name, the box shows the pattern, all selected so the next typing replaces it.
    if (read.name.isEmpty()) {
        m_pattern = read.pattern;
        refreshFiles();
        m_reporter.beep();
        m_name->setText(m_pattern);
        m_name->selectAll();
        return;
    }
    m_target = {m_directory, read.name};
    accept();
}

} // namespace velarin::ui
