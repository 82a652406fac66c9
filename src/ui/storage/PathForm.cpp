/*
 * Runs the dialog that picks an idea base's directory and its open mode. The path box drives
 * everything: pathEdited lists the nearest existing folder of the typed text and moves the volume
 * combo to its mount point, and m_listedFolder remembers which folder the list shows so that
 * clicks resolve against it. "Chercher les bases d'idées" fills a hidden list with the bases
 * found, and that list's current row is the cursor stepped by "Suivante" and "Précédente".
 * Hovering a control shows its legend text through the shared Legend, which a timer re-places.
 * PathFormDialog::choose presets the form, runs it modally and copies the result out only when
 * accepted.
 */
#include "ui/storage/PathForm.h"

#include "core/shell/Legend.h"
#include "core/shell/MountedVolume.h"
#include "core/shell/Session.h"
#include "core/storage/base/BaseSearch.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/WindowUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

const char* const kLegendProperty = "legende";
const QString kParentEntry = QStringLiteral("..");

const QString kHelpText = QStringLiteral(
    "Désigner le répertoire de la base d'idées\r\n\r\n"
    "Une base d'idées est un répertoire qui contient le fichier de la base (IDEES.MDB) "
    "et son fichier de paramètres IDEES.ini.\r\n\r\n"
    "Choisissez le volume, puis le répertoire : un double clic ouvre un répertoire, "
    "\"..\" remonte d'un niveau. Vous pouvez aussi taper le chemin.\r\n\r\n"
    "\"Chercher les bases d'idées\" cherche les bases sous le répertoire affiché ; "
    "\"Suivante\" et \"Précédente\" passent d'une base trouvée à l'autre.\r\n\r\n"
    "Mode : \"Exclusif\" garde la base pour ce seul programme (nécessaire au compactage "
    "et à la réparation) ; sans lui, plusieurs programmes partagent la base. "
    "\"Lecture seule\" ouvre la base sans rien pouvoir y écrire.\r\n\r\n"
    "Un répertoire sans base propose d'en créer une nouvelle.");

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Auto-default is off so that Enter goes only to "&Continuer", the one button made default.
    button->setAutoDefault(false);
    return button;
}

// The folder a path stands for: the path itself when it exists, else the
// nearest existing folder above it.
QString nearestFolder(const QString& path)
{
    // Example: for "/data/ideas/new/x", when only "/data/ideas" exists, the loop climbs twice and
    // returns "/data/ideas". An empty path gives empty at once.
    QString folder = QDir::cleanPath(path);
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // At the top, where the parent equals the folder, nothing exists, so the result is empty.
        if (parent == folder)
            return {};
        folder = parent;
    }
    return folder;
}

// The folder that an entry of the directory list names.
QString childPath(const QString& folder, const QString& entry)
{
    // ".." names the parent of the listed folder; for "/data/ideas" that is "/data".
    if (entry == kParentEntry)
        return QFileInfo(folder).path();
    return QDir(folder).filePath(entry);
}

} // namespace

PathForm::PathForm(Session& session, Legend& legend, QWidget* parent)
    : QDialog(parent), m_session(session), m_legend(legend)
{
    setObjectName(QStringLiteral("PathForm"));
    setWindowTitle(QStringLiteral("Désigner le répertoire de la base d'idées"));
    buildControls();
    // The volumes are listed before the signals are connected.
    fillDrives();
    connectControls();
    setLegends();
    // The timer keeps the legend placed for the life of the form.
    m_legendTimer->start();
}

PathForm::~PathForm()
{
    // Hidden here so a legend shown on hover does not stay up after the form is gone.
    m_legend.hide();
}

void PathForm::buildControls()
{
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("Text1"));
    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_found = new QListWidget(this);
    m_found->setObjectName(QStringLiteral("List1"));
    // The found list is never shown. It only holds the search results and the current position
    // among them.
    m_found->hide();
    auto* mode = new QLabel(QStringLiteral("Mode:"), this);
    mode->setObjectName(QStringLiteral("Label1"));
    m_exclusive = new QCheckBox(QStringLiteral("&Exclusif"), this);
    m_exclusive->setObjectName(QStringLiteral("ChkExclusif"));
    m_readOnly = new QCheckBox(QStringLiteral("&Lecture seule"), this);
    m_readOnly->setObjectName(QStringLiteral("ChkLectureSeule"));
    m_continue = makeButton(this, "CmdContinuer", QStringLiteral("&Continuer"));
    m_continue->setDefault(true);
    m_cancel = makeButton(this, "CmdAnnuler", QStringLiteral("Annuler"));
    m_search = makeButton(this, "CmdChercher", QStringLiteral("&Chercher les bases d'idées"));
    m_next = makeButton(this, "CmdSuivante", QStringLiteral("&Suivante"));
    m_previous = makeButton(this, "CmdPrecedente", QStringLiteral("&Précédente"));
    m_help = makeButton(this, "CmdAide", QStringLiteral("Aide"));
    m_next->setEnabled(false);
    m_previous->setEnabled(false);

    auto* left = new QVBoxLayout;
    left->addWidget(m_path);
    left->addWidget(m_folders, 1);
    left->addWidget(m_drives);
    auto* right = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_continue), static_cast<QWidget*>(m_cancel),
                       static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_next),
                       static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_help)})
        right->addWidget(w);
    right->addSpacing(12);
    right->addWidget(mode);
    right->addWidget(m_exclusive);
    right->addWidget(m_readOnly);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(560, 360);

    m_legendPanel = new LegendLabel(this);
    m_legendTimer = new QTimer(this);
    m_legendTimer->setObjectName(QStringLiteral("Timer1"));
    m_legendTimer->setInterval(kLegendMilliseconds);
}

void PathForm::connectControls()
{
    connect(m_drives, &QComboBox::activated, this, &PathForm::driveChosen);
    connect(m_path, &QLineEdit::textEdited, this, &PathForm::pathEdited);
    connect(m_folders, &QListWidget::itemActivated, this, &PathForm::folderActivated);
    connect(m_folders, &QListWidget::itemClicked, this, &PathForm::folderClicked);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_search, &QPushButton::clicked, this, &PathForm::searchBases);
    connect(m_next, &QPushButton::clicked, this, &PathForm::nextBase);
    connect(m_previous, &QPushButton::clicked, this, &PathForm::previousBase);
    connect(m_help, &QPushButton::clicked, this, &PathForm::showHelp);
    connect(m_legendTimer, &QTimer::timeout, this, [this] { m_legend.place(); });
}

void PathForm::setLegends()
{
    const std::pair<QWidget*, const char*> legends[] = {
        {m_continue, " Ouvrir la base d'idées du répertoire sélectionné "},
        {m_cancel, " Ne pas ouvrir de base d'idées "},
        {m_search, " Rechercher les répertoires valides "},
        {m_next, " Passer à la base d'idées suivante "},
        {m_previous, " Passer à la base d'idées précdente "},
        {m_help, " Obtenir de l'aide "},
        {m_exclusive, " Ouvrir en mode exclusif "},
        {m_readOnly, " Ouvrir pour lecture seule "},
        {m_folders, " Sélectionner un répertoire "},
    };
    for (const auto& [control, text] : legends) {
        // The legend text travels as a property of the control, so one event filter serves every
        // control.
        control->setProperty(kLegendProperty, QString::fromUtf8(text));
        control->installEventFilter(this);
    }
}

bool PathForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control && event->type() == QEvent::Enter) {
        // The rectangle is in the form's coordinates, the frame in which the legend panel is
        // placed.
        const QRect area(control->mapTo(this, QPoint(0, 0)), control->size());
        m_legend.show(control->property(kLegendProperty).toString(), area, m_legendPanel);
    } else if (control && event->type() == QEvent::Leave) {
        m_legend.hide();
    }
    return QDialog::eventFilter(watched, event);
}

void PathForm::fillDrives()
{
    for (const MountedVolume& volume : mountedVolumes()) {
        // Example: root "/media/usb" named "USB" shows as "/media/usb  [USB]". The item's data
        // keeps the bare root, which followDrive looks up and driveChosen reads.
        const QString caption = volume.rootPath == volume.name
                                    ? volume.rootPath
                                    : volume.rootPath + QStringLiteral("  [") + volume.name + QLatin1Char(']');
        m_drives->addItem(caption, volume.rootPath);
    }
}

void PathForm::setChoice(const QString& directory, bool exclusive, bool readOnly)
{
    m_exclusive->setChecked(exclusive);
    m_readOnly->setChecked(readOnly);
    // Directory last, so pathEdited sees the form already set up.
    setPath(directory);
}

QString PathForm::directory() const
{
    const QString path = m_path->text().trimmed();
    // Empty stays a null string. Otherwise the path is cleaned, so "/data//ideas/" gives
    // "/data/ideas".
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

bool PathForm::exclusive() const { return m_exclusive->isChecked(); }

bool PathForm::readOnly() const { return m_readOnly->isChecked(); }

void PathForm::setPath(const QString& path)
{
    m_path->setText(path);
    // setText does not emit textEdited, so the list and the volume are updated by hand here.
    pathEdited(path);
}

void PathForm::pathEdited(const QString& text)
{
    const QString path = text.trimmed();
    m_continue->setEnabled(!path.isEmpty());
    if (path.isEmpty())
        return;
    // A path that does not exist yet lists its nearest existing folder, so partial typing keeps a
    // useful list.
    fillFolders(nearestFolder(path));
    followDrive(path);
}

void PathForm::fillFolders(const QString& folder)
{
    // Recorded even when empty, so clicks never resolve against a folder no longer shown.
    m_listedFolder = folder;
    m_folders->clear();
    if (folder.isEmpty())
        return;
    // No ".." entry at a root, where there is nothing above.
    if (!QDir(folder).isRoot())
        m_folders->addItem(kParentEntry);
    m_folders->addItems(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void PathForm::followDrive(const QString& path)
{
    const int index = m_drives->findData(mountPointOf(path));
    // A path on no listed volume leaves the combo as it is.
    if (index >= 0 && index != m_drives->currentIndex())
        m_drives->setCurrentIndex(index);
}

void PathForm::driveChosen(int index)
{
    const QString root = m_drives->itemData(index).toString();
    m_path->setText(root);
    fillFolders(root);
    // A volume that cannot be read offers nothing to open.
    m_continue->setEnabled(QFileInfo(root).isReadable());
}

void PathForm::folderClicked(QListWidgetItem* item)
{
    // A single click on ".." does nothing; climbing needs activation. A click only fills the path
    // box and leaves the list on the same folder.
    if (item && item->text() != kParentEntry) {
        m_path->setText(childPath(m_listedFolder, item->text()));
        m_continue->setEnabled(true);
    }
}

void PathForm::folderActivated(QListWidgetItem* item)
{
    // Activation goes through setPath, so the list moves into the chosen folder, or up a level for
    // "..".
    if (item)
        setPath(childPath(m_listedFolder, item->text()));
}

void PathForm::searchBases()
{
    // Old results and buttons are cleared first, so a search that finds nothing or is cancelled
    // leaves no stale cursor.
    m_next->setEnabled(false);
    m_previous->setEnabled(false);
    m_found->clear();
    // The search starts from the nearest existing folder of the typed path.
    const QString folder = nearestFolder(directory());
    if (folder.isEmpty())
        return;
    BaseSearch search(m_session.status());
    m_found->addItems(search.findBases(folder));
    if (m_found->count() == 0) {
        // A cancelled search with no results reports nothing.
        if (!search.cancelled())
            m_session.reporter().reportError(QStringLiteral("Cette unité ne contient aucune base d'idées."), true);
        return;
    }
    // The first base found is shown at once, with "Suivante" enabled when there are more.
    m_found->setCurrentRow(0);
    positionOnFound();
}

QStringList PathForm::foundBases() const
{
    QStringList bases;
    for (int i = 0; i < m_found->count(); ++i)
        bases << m_found->item(i)->text();
    return bases;
}

void PathForm::moveInFoundList(int step)
{
    const int row = m_found->currentRow() + step;
    // Steps past either end are ignored. Example: with three bases, row 2 plus 1 gives 3, and
    // nothing happens.
    if (row < 0 || row >= m_found->count())
        return;
    m_found->setCurrentRow(row);
    positionOnFound();
}

void PathForm::positionOnFound()
{
    const int row = m_found->currentRow();
    if (row < 0)
        return;
    // setPath also refills the folder list and moves the volume combo.
    setPath(m_found->item(row)->text());
    // Example: row 1 of 3 enables both buttons; row 2 disables "Suivante".
    m_next->setEnabled(row < m_found->count() - 1);
    m_previous->setEnabled(row > 0);
}

void PathForm::showHelp()
{
    // A help callback, when given, replaces the built-in help text.
    if (onHelp) {
        onHelp(kHelpContext);
        return;
    }
    execMessageBox(this, kHelpText, 0, QStringLiteral("Aide"));
}

bool PathFormDialog::choose(QString& directory, bool& exclusive, bool& readOnly)
{
    PathForm form(m_session, m_legend, parent);
    form.onHelp = onHelp;
    form.setChoice(directory, exclusive, readOnly);
    form.adjustSize();
    centerForm(&form);
    // afterShown runs whether the form was accepted or not. On refusal the caller's values are
    // left as they were.
    const bool accepted = showModal(&form) == QDialog::Accepted;
    if (afterShown)
        afterShown();
    if (!accepted)
        return false;
    directory = form.directory();
    exclusive = form.exclusive();
    readOnly = form.readOnly();
    return true;
}

} // namespace velarin::ui
