/*
 * A modal dialog that shows word search settings and reads them back. The constructor builds the
 * controls and fills them from the given settings. It adjusts the choices the list cannot support
 * (no current query, no active filter) and then sets the search button's state. "R&echercher" does
 * not accept the dialog itself: it hands settings() to onSearch, and only a true result, or no
 * handler, closes the dialog.
 */
#include "ui/search/WordSearchDialog.h"

#include "ui/keys/DialogControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velarin::ui {

WordSearchDialog::WordSearchDialog(const WordSearchSettings& s, bool replacing, bool currentQuery,
                                   bool filterActive, QWidget* parent)
    : QDialog(parent), m_replacing(replacing)
{
    setObjectName(QStringLiteral("fRechMot"));
    setWindowTitle(replacing ? QStringLiteral("Remplacer dans les idées") : QStringLiteral("Rechercher dans les idées"));
    setModal(true);
    build(replacing);
    showSettings(s, currentQuery, filterActive);
    // The text-changed signals keep the button current later. But setting an empty find text on an
    // empty box emits nothing, so the state is set once here.
    updateSearchButton();
}

void WordSearchDialog::build(bool replacing)
{
    auto* texts = new QFormLayout;
    m_find = named(new QLineEdit(this), QStringLiteral("TexteRecherche"));
    m_replace = named(new QLineEdit(this), QStringLiteral("TexteRemplace"));
    auto* findLabel = new QLabel(QStringLiteral("&Rechercher:"), this);
    findLabel->setBuddy(m_find);
    texts->addRow(findLabel, m_find);
    auto* replaceLabel = new QLabel(QStringLiteral("Remplacer &par:"), this);
    replaceLabel->setBuddy(m_replace);
    texts->addRow(replaceLabel, m_replace);
    // The replace row exists in both modes and is only hidden for a plain search; settings() still
    // reads its text.
    replaceLabel->setVisible(replacing);
    m_replace->setVisible(replacing);
    m_find->setMinimumWidth(320);

    // Each group box is the parent of its radio buttons, so the title/text pair and the three
    // scope buttons are exclusive separately.
    auto* where = new QGroupBox(this);
    auto* whereLayout = new QHBoxLayout(where);
    m_title = named(new QRadioButton(QStringLiteral("T&itre"), where), QStringLiteral("OptionTitre"));
    m_text = named(new QRadioButton(QStringLiteral("Te&xte"), where), QStringLiteral("OptionTexte"));
    whereLayout->addWidget(m_title);
    whereLayout->addWidget(m_text);

    auto* scope = new QGroupBox(this);
    auto* scopeLayout = new QVBoxLayout(scope);
    m_all = named(new QRadioButton(QStringLiteral("&Toutes idées"), scope), QStringLiteral("OptionToutes"));
    m_query = named(new QRadioButton(QStringLiteral("Idées de la &requête courante"), scope), QStringLiteral("OptionRequete"));
    m_current = named(new QRadioButton(QStringLiteral("Idée &courante"), scope), QStringLiteral("OptionCourante"));
    for (QRadioButton* b : {m_all, m_query, m_current})
        scopeLayout->addWidget(b);

    m_filter = named(new QCheckBox(QStringLiteral("Avec &filtre"), this), QStringLiteral("CheckFiltre"));
    m_wholeWord = named(new QCheckBox(QStringLiteral("&Mot Entier"), this), QStringLiteral("CheckMotEntier"));
    m_matchCase = named(new QCheckBox(QStringLiteral("M&ajuscules/Minuscules"), this), QStringLiteral("CheckMajuscules"));

    auto* buttons = new QDialogButtonBox(this);
    m_searchButton = named(buttons->addButton(QStringLiteral("R&echercher"), QDialogButtonBox::AcceptRole),
                           QStringLiteral("CommandRechercher"));
    // Enter presses this button.
    m_searchButton->setDefault(true);
    named(buttons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole), QStringLiteral("CommandAnnuler"));
    // The button box's accepted signal is not connected, so the dialog closes by acceptance only
    // through search().
    connect(m_searchButton, &QPushButton::clicked, this, &WordSearchDialog::search);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_find, &QLineEdit::textChanged, this, &WordSearchDialog::updateSearchButton);
    connect(m_replace, &QLineEdit::textChanged, this, &WordSearchDialog::updateSearchButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(where);
    layout->addWidget(scope);
    for (QCheckBox* c : {m_filter, m_wholeWord, m_matchCase})
        layout->addWidget(c);
    layout->addWidget(buttons);
}

void WordSearchDialog::showSettings(const WordSearchSettings& s, bool currentQuery, bool filterActive)
{
    m_find->setText(s.findText);
    m_replace->setText(s.replaceText);
    (s.where == SearchField::Title ? m_title : m_text)->setChecked(true);
    m_query->setEnabled(currentQuery);
    SearchScope scope = s.scope;
    // A saved CurrentQuery scope becomes AllIdeas when the list has no current SQL query, because
    // that button is disabled.
    if (scope == SearchScope::CurrentQuery && !currentQuery)
        scope = SearchScope::AllIdeas;
    (scope == SearchScope::AllIdeas ? m_all : scope == SearchScope::CurrentQuery ? m_query : m_current)->setChecked(true);
    m_filter->setEnabled(filterActive);
    // Without an active filter the box is both disabled and unchecked, whatever the saved setting
    // says.
    m_filter->setChecked(filterActive && s.useFilter);
    m_wholeWord->setChecked(s.wholeWord);
    m_matchCase->setChecked(s.matchCase);
}

WordSearchSettings WordSearchDialog::settings() const
{
    WordSearchSettings s;
    s.findText = m_find->text();
    s.replaceText = m_replace->text();
    s.where = m_title->isChecked() ? SearchField::Title : SearchField::Text;
    s.scope = m_all->isChecked() ? SearchScope::AllIdeas
                                 : m_query->isChecked() ? SearchScope::CurrentQuery : SearchScope::CurrentIdea;
    // A disabled filter box never reports useFilter, so the filter is off whenever none was
    // active.
    s.useFilter = m_filter->isEnabled() && m_filter->isChecked();
    s.wholeWord = m_wholeWord->isChecked();
    s.matchCase = m_matchCase->isChecked();
    return s;
}

void WordSearchDialog::updateSearchButton()
{
    // Example: a find text of two spaces is blank after trimming, so the button is off. When
    // replacing, the replacement must be non-blank too.
    const bool ready = !m_find->text().trimmed().isEmpty() && (!m_replacing || !m_replace->text().trimmed().isEmpty());
    m_searchButton->setEnabled(ready);
}

void WordSearchDialog::search()
{
    // A missing handler closes the dialog at once; a handler returning false keeps it open with
    // the settings as typed.
    if (!onSearch || onSearch(settings()))
        accept();
}

} // namespace velarin::ui
