// The whole program with a new base's companion program (the desktop's
// program, replaced by a recording script) and the idea clipboard commands.
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"

#include "core/ideas/IdeaClipboardText.h"
#include "core/plans/PlanModel.h"
#include "core/shell/IniFile.h"
#include "ui/objects/ObjectCommands.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QThread>

namespace velarin::test {
namespace {

// Writes a shell script that appends its first argument as one line to the record file, and points
// VELARIN_DESKTOP_OPENER at it. Whatever the program opens is therefore only logged. The
// environment variable and the empty object file are set before the base fixture's SetUp runs.
class ObjectProgramTest : public ProgramOnOutline {
protected:
    void SetUp() override
    {
        record = files.root.filePath("ouverts.txt");
        const QString stub = files.root.filePath("ouvrir.sh");
        QFile script(stub);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n").toUtf8());
        script.close();
        // Owner read, write and execute only, so the script can run as a program.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("VELARIN_DESKTOP_OPENER", stub.toUtf8());
        object = files.dir + "/photo.png";
        QFile touched(object);
        // Opening for writing creates photo.png as an empty file, so there is a real object file
        // to link.
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
        ProgramOnOutline::SetUp();
    }
    // Removes the variable so later tests do not open files through this script.
    void TearDown() override { qunsetenv("VELARIN_DESKTOP_OPENER"); }

    // The lines the recording script wrote, once it wrote `count` of them.
    QStringList recorded(int count)
    {
        QStringList lines;
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20)) {
            QFile file(record);
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            if (lines.size() >= count)
                break;
        }
        return lines;
    }
    // The PictureObjet label is shown when the current idea has a linked object, as the steps
    // below check.
    bool indicatorShown() const { return !main->findChild<QLabel*>("PictureObjet")->isHidden(); }

    QString record;
    QString object;
};

TEST_F(ObjectProgramTest, AnObjectChosenByThePersonIsOpenedByTheDesktopProgramAndUnlinked)
{
    EXPECT_EQ(IniFile::load(files.dir + "/IDEES.ini").value(u"Tavole", u"AppName"), "xdg-open");
    EXPECT_TRUE(shell.objects().links().active());
    shell.ideas().analyseAuto = false; // the saves ask nothing about keys
    ASSERT_TRUE(shell.ideas().changeIdea("1A2B"));
    EXPECT_FALSE(indicatorShown());
    {
        // The only step expects a QFileDialog; the reference dynamic_cast throws on any other
        // dialog. An ASSERT inside the lambda returns from the lambda, not from the test.
        ModalAnswers answers({[this](QDialog& dialog) {
            auto& chooser = dynamic_cast<QFileDialog&>(dialog);
            // Typed as a person would: selectFile() leaves alone a name box that has the focus.
            auto* name = chooser.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(object);
            // Calling accept by name through the meta-object runs the file dialog's own accept,
            // which reads the typed name.
            QMetaObject::invokeMethod(&chooser, "accept");
        }});
        // runCommand stays in the chooser's exec until the step accepts it. Leaving the scope then
        // checks that the step was used.
        main->runCommand(ui::MainCommand::ObjectLink);
    }
    EXPECT_TRUE(indicatorShown());
    // Saving, then moving to another idea and back, shows that the link was stored and not only
    // shown.
    main->runCommand(ui::MainCommand::SaveIdea);
    ASSERT_TRUE(shell.ideas().changeIdea("NEW"));
    EXPECT_FALSE(indicatorShown());
    ASSERT_TRUE(shell.ideas().changeIdea("1A2B"));
    EXPECT_TRUE(indicatorShown());
    // Linking opened the object through the stub, so its path is the first recorded line.
    EXPECT_EQ(recorded(1).value(0), object);

    {
        // Unlinking asks for confirmation, which is answered with the "Oui" button.
        ModalAnswers answers({pressOnBox("Oui")});
        main->runCommand(ui::MainCommand::ObjectUnlink);
    }
    EXPECT_FALSE(indicatorShown());
    main->runCommand(ui::MainCommand::SaveIdea);
    ASSERT_TRUE(shell.ideas().changeIdea("NEW"));
    ASSERT_TRUE(shell.ideas().changeIdea("1A2B"));
    EXPECT_TRUE(shell.ideas().idea().objectFile.isEmpty());

    // The idea list sorts by the objects' class.
    main->runCommand(ui::MainCommand::IdeaList);
    QMenu* sort = shell.windows().list()->findChild<QMenu*>("MnuTri");
    // Emitting aboutToShow by hand lets the menu update its actions without opening it.
    Q_EMIT sort->aboutToShow();
    EXPECT_TRUE(shell.windows().list()->findChild<QAction*>("MnuTriClasse")->isEnabled());
}

using IdeaClipboardWindowTest = ProgramOnOutline;

TEST_F(IdeaClipboardWindowTest, ACopiedIdeaGoesAsTextAndWholeAndComesBackIntoTheBase)
{
    ASSERT_TRUE(shell.ideas().changeIdea("1A2B"));
    main->runCommand(ui::MainCommand::CopyIdea);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The text form starts with the id, the title and an empty text field.
    EXPECT_TRUE(data->text().startsWith("IDEA={1A2B}Tit={Première partie}Tex={}"));
    ASSERT_TRUE(data->hasFormat(IdeaClipboardText::kMimeType));

    // Another copy of the program sends the idea with a text that holds "}".
    auto* changed = new QMimeData;
    // The text holds "}", which the check at the end expects back whole after the paste.
    const ClipboardIdea idea{"1A2B", "Première partie", "un texte } entier", "PARTIE", {}};
    changed->setText(IdeaClipboardText::build(idea));
    changed->setData(IdeaClipboardText::kMimeType, IdeaClipboardText::toPrivate(idea));
    QGuiApplication::clipboard()->setMimeData(changed);
    {
        // The paste asks a question before it replaces the idea, and "Oui" lets it.
        ModalAnswers answers({pressOnBox("Oui")});
        main->runCommand(ui::MainCommand::PasteIdea);
    }
    EXPECT_EQ(main->textBox()->toPlainText(), "un texte } entier");
    EXPECT_EQ(shell.ideas().idea().id, "1A2B");
    EXPECT_TRUE(shell.ideas().idea().modified); // the next save keeps it
}

TEST_F(IdeaClipboardWindowTest, ANumberedTextBecomesIdeasUnderTheSelectedPlanLine)
{
    ASSERT_TRUE(shell.ideas().changeIdea("1A2B"));
    main->runCommand(ui::MainCommand::Plan);
    ASSERT_EQ(shell.plan().selectedLine(), 0);
    QGuiApplication::clipboard()->setText("1. A\ntexte\n1.1. B\n2. C");
    {
        ModalAnswers answers({pressOnBox("Oui")});
        main->runCommand(ui::MainCommand::PasteSplitting);
    }
    const QList<PlanLine>& lines = shell.plan().document().lines;
    // Four lines: the outline's existing line and the three numbered ones.
    ASSERT_EQ(lines.size(), 4);
    QStringList texts;
    QList<int> levels;
    for (const PlanLine& line : lines) {
        texts << line.text;
        levels << line.level;
    }
    EXPECT_EQ(texts, (QStringList{"Première partie", "1. A", "1.1. B", "2. C"}));
    EXPECT_EQ(levels, (QList<int>{0, 1, 2, 1}));
    // The title box shows the last idea made, "2. C".
    EXPECT_EQ(main->titleBox()->toPlainText(), "2. C");
}

} // namespace
} // namespace velarin::test
