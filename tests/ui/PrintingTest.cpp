// Ideas printed from the main window into a PDF file, read back as text.
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"

#include "core/shell/DateFormats.h"
#include "support/PdfText.h"
#include "ui/printing/ShellPrinting.h"

#include <QMessageBox>
#include <QPrinter>

namespace velarin::test {
namespace {

// Runs the whole program with its printer writing a PDF into the base's root, so a print can be
// read back as text. The outline's idea 1A2B is shown first.
class Printing : public ProgramOnOutline {
protected:
    void SetUp() override
    {
        ProgramOnOutline::SetUp();
        QPrinter& printer = shell.printing().printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // An ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(shell.ideas().changeIdea("1A2B"));
    }

    // The pages as words separated by single spaces.
    QStringList pages() const
    {
        // pdfText separates pages with form feeds. Empty parts, and pages that simplify to
        // nothing, are dropped. simplified() turns line breaks into single spaces, so the title
        // and the text join as "Première partie Le texte…".
        QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        for (QString& page : pages)
            page = page.simplified();
        pages.removeAll(QString());
        return pages;
    }

    // Uses files, a member of the base class, which is initialized before this member.
    QString pdf = files.root.filePath("idee.pdf");
};

TEST_F(Printing, ThePageShowsTitleTextAndAFooterWithTheIdentifierAndDates)
{
    CurrentIdea& idea = shell.ideas().idea();
    // Day numbers with fractions, shown through formatDisplayDate. The edition date is the manual
    // clock's current time.
    idea.created = 35136.5;
    idea.updated = 35500.25;
    main->textBox()->setPlainText(QStringLiteral("Le texte de l'idée."));
    main->runCommand(ui::MainCommand::Print);
    const QStringList printed = pages();
    ASSERT_EQ(printed.size(), 1);
    const QString footer = QStringLiteral("Morvelle: # 1A2B Création: %1 Mise à jour: %2 Edition: %3")
                               .arg(formatDisplayDate(35136.5), formatDisplayDate(35500.25),
                                    formatDisplayDate(clock.now()));
    // The page reads the title, then the text, then the footer.
    EXPECT_EQ(printed[0], QStringLiteral("Première partie Le texte de l'idée. ") + footer);
}

TEST_F(Printing, ALongIdeaGoesOnOverSeveralPages)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Ligne %1 de l'idée").arg(i);
    main->textBox()->setPlainText(lines.join(u'\n'));
    main->runCommand(ui::MainCommand::Print);
    const QStringList printed = pages();
    ASSERT_GE(printed.size(), 2);
    EXPECT_TRUE(printed.first().startsWith("Première partie Ligne 1 de l'idée"));
    EXPECT_TRUE(printed.last().contains("Ligne 120 de l'idée Morvelle: # 1A2B"));
    // Exactly 120 matches show that no line is lost or repeated across the page breaks.
    EXPECT_EQ(printed.join(u' ').count("de l'idée"), 120);
}

TEST_F(Printing, CollectedPrintsComeOutInOneJobWhenTheOptionGoesOff)
{
    QAction* wait = main->action(ui::MainCommand::WaitToPrint);
    // With this option checked, each Print adds to one open job instead of printing at once.
    wait->trigger();
    EXPECT_TRUE(wait->isChecked());
    main->runCommand(ui::MainCommand::Print);
    main->titleBox()->setPlainText(QStringLiteral("Seconde partie"));
    main->runCommand(ui::MainCommand::Print);
    EXPECT_TRUE(shell.printing().printing().jobInProgress());
    // Unchecking the option ends the job, so both ideas come out together, each with its own
    // footer.
    wait->trigger();
    EXPECT_FALSE(wait->isChecked());
    EXPECT_FALSE(shell.printing().printing().jobInProgress());
    const QString printed = pages().join(u' ');
    EXPECT_TRUE(printed.startsWith("Première partie")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Seconde partie")) << printed.toStdString();
    EXPECT_EQ(printed.count("Morvelle: # 1A2B"), 2);
}

TEST_F(Printing, CollectedPrintsArePrintedWhenTheProgramCloses)
{
    main->runCommand(ui::MainCommand::WaitToPrint);
    main->runCommand(ui::MainCommand::Print);
    {
        // No dialog is expected while closing. The collected job is still printed when the program
        // closes.
        ModalAnswers none({});
        EXPECT_TRUE(main->close());
    }
    EXPECT_TRUE(pages().join(u' ').startsWith("Première partie"));
}

TEST_F(Printing, NoPrinterOrAPrinterThatCannotStartIsReported)
{
    QPrinter& printer = shell.printing().printing().printer();
    const QString missing = files.root.filePath("absent/idee.pdf");
    const std::pair<QString, QString> cases[] = {
        // Without a printer, the printer writes PDF files, but was given none.
        {QString(), "Erreur d'impression: aucune imprimante n'est disponible."},
        {missing, "Erreur d'impression: impossible d'écrire le fichier « " + missing + " »."},
    };
    for (const auto& [file, message] : cases) {
        printer.setOutputFileName(file);
        QString shown;
        {
            // The step notes the message box's text and accepts the box so that the print command
            // can return.
            ModalAnswers answers({ModalStep([&shown](QDialog& dialog) {
                if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                    shown = box->text();
                dialog.accept();
            })});
            main->runCommand(ui::MainCommand::Print);
        }
        // The values are compared as std::string so that gtest prints them readably on failure.
        EXPECT_EQ(shown.toStdString(), message.toStdString());
        EXPECT_FALSE(shell.printing().printing().jobInProgress());
    }
}

} // namespace
} // namespace velarin::test
