// The pieces of the live link that need no LibreOffice: the lines of the
// helper's protocol, the lock file's owner, the translation of the commands
// and the choice of the partner.
#include "SendFixture.h"

#include "core/textprod/DocumentPartner.h"
#include "core/textprod/OfficeLockFile.h"
#include "core/textprod/OfficeProtocol.h"
#include "core/textprod/WordSender.h"

#include <QFile>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace velarin::test {
namespace {

// line() must escape CR, LF and backslashes so that one message stays one line, and parse must
// restore the exact text. Bare "ok" and "err <text>" are the status forms.
TEST(OfficeProtocolTest, LineBreaksAndBackslashesInsideAValueNeverEndTheLine)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi Un\\par\r\ndeux \\\\n trois\nquatre}");
    const QString line = OfficeMessage{OfficeVerb::Rtf, rtf}.line();
    EXPECT_FALSE(line.contains(u'\n'));
    EXPECT_FALSE(line.contains(u'\r'));
    const OfficeMessage back = OfficeMessage::parse(line);
    EXPECT_EQ(back.word, OfficeVerb::Rtf);
    EXPECT_EQ(back.text, rtf);
    EXPECT_EQ(OfficeMessage::parse(u"ok").word, OfficeStatus::Ok);
    EXPECT_EQ(OfficeMessage::parse(u"err Un refus").text, QStringLiteral("Un refus"));
}

// Login name of the real user id, read from the password database.
QString thisUser() { return QString::fromLocal8Bit(getpwuid(getuid())->pw_name); }

// A lock line holds comma-separated fields, with user and host second and third; an unreadable
// line gives no owner. isHere needs the same user and a host that matches this machine, with or
// without a domain suffix.
TEST(OfficeLockFileTest, TheLockNamesItsUserAndComputer)
{
    const auto owner = OfficeLockFile::parse(",jean,poste-12,15.12.2026 09:30,file:///home/jean/.config/libreoffice/4;");
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->user, QStringLiteral("jean"));
    EXPECT_EQ(owner->host, QStringLiteral("poste-12"));
    EXPECT_FALSE(OfficeLockFile::parse("illisible"));
    const QString host = QSysInfo::machineHostName();
    struct Case { QString user, host; bool here; };
    for (const Case& c : {Case{thisUser(), host, true}, Case{thisUser(), host + QStringLiteral(".exemple.org"), true},
                          Case{thisUser(), QStringLiteral("autre-poste"), false}, Case{QStringLiteral("autrui"), host, false}})
        EXPECT_EQ(OfficeLockFile::isHere({c.user, c.host}), c.here) << c.user.toStdString() << '@' << c.host.toStdString();
}

// Heading styles "titre n" map to "Heading n", capped at 9; "Normal" maps to "Standard", and other
// style names pass through. The NumLglAuto field becomes "number", and an object is inserted as
// its path text.
TEST(LiveWordLinkTest, EachCommandOfASendBecomesRequestsInTheOfficesNames)
{
    const QString bold = QStringLiteral("{\\rtf1\\ansi Du \\b gras\\b0 .\\par}");
    const QString plain = richTextWith(QStringLiteral("\r\nIdée # A1"), {});
    using Requests = QStringList;
    struct Case { WordStep step; QString argument; QString rich; Requests requests; };
    const Case cases[] = {
        {WordStep::NewParagraph, {}, {}, {"para"}},
        {WordStep::ApplyStyle, QStringLiteral("titre 3"), {}, {"style Heading 3"}},
        {WordStep::ApplyStyle, QStringLiteral("titre 14"), {}, {"style Heading 9"}},
        {WordStep::ApplyStyle, QStringLiteral("Normal"), {}, {"style Standard"}},
        {WordStep::ApplyStyle, QStringLiteral("Références idée"), {}, {"style Références idée"}},
        {WordStep::InsertField, QStringLiteral("NumLglAuto"), {}, {"number"}},
        {WordStep::InsertObject, QStringLiteral("/tmp/plan.png"), {}, {"text /tmp/plan.png"}},
        // A formatted text is inserted whole; a plain one is typed, paragraph by paragraph.
        {WordStep::PasteRich, {}, bold, {"rtf " + OfficeProtocol::escape(bold)}},
        {WordStep::PasteRich, {}, plain, {"para", "text Idée # A1"}},
        {WordStep::PasteRich, {}, richTextWith(QStringLiteral("Titre"), QStringLiteral("[NP] "), QStringLiteral(" ")),
         {"text [NP] Titre "}},
    };
    // Each step becomes the lines of all its requests, compared as one list.
    for (const Case& c : cases) {
        QStringList lines;
        for (const OfficeMessage& request : LiveWordLink::requestsFor({c.step, c.argument}, c.rich))
            lines << request.line();
        EXPECT_EQ(lines, c.requests) << c.argument.toStdString() << c.rich.toStdString();
    }
}

// A document with a lock file beside it, and a partner whose office helper
// cannot run: choosing the live link shows as the failure to reach LibreOffice.
class PartnerTest : public SendFixture {
protected:
    // An empty document makes lockFileOf and liveFor act on a real file, and the partner follows
    // the sender's options so insertLive can be switched.
    PartnerTest()
    {
        QString error;
        EXPECT_TRUE(DocumentComposer::writeEmptyDocument(document, error)) << error.toStdString();
        partner.follow(sender.options);
    }
    // A LibreOffice that cannot be started, counted.
    OfficeLaunch refusedLaunch()
    {
        OfficeLaunch l = OfficeLaunch::forThisUser();
        l.starter = [this](const QString&, const QStringList&) { ++starts; return false; };
        return l;
    }
    // Writes a lock line in the form OfficeLockFile::parse reads, naming the given user and
    // computer.
    void lockBy(const QString& user, const QString& computer)
    {
        QFile lock(DocumentComposer::lockFileOf(document));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write((u',' + user + u',' + computer + QStringLiteral(",15.12.2026 09:30,file:///profil;")).toUtf8());
    }
    // In every case used here start fails; only the error text matters.
    QString start()
    {
        QString error;
        bool noAnswer = false;
        EXPECT_FALSE(partner.start(QStringLiteral("WINWORD"), document, error, noAnswer));
        return error;
    }

    QString document = path(QStringLiteral("Rapport.odt"));
    int starts = 0;
    OfficeLaunch launch = refusedLaunch();
    PlainStartWait wait;
    // The helper path names a file that is never created, so the helper cannot run.
    DocumentPartner partner{dir.filePath(QStringLiteral("pas-de-velarin-office")), wait, launch};
};

// A document locked by this user on this machine goes live: one launch is tried and the error can
// be retried. Without insertLive, or with another user's lock, start refuses with "est ouvert dans
// un traitement de texte", cannot be retried, and no further launch happens.
TEST_F(PartnerTest, ADocumentOpenHereGoesToLibreOfficeAndOneOpenElsewhereIsRefused)
{
    lockBy(thisUser(), QSysInfo::machineHostName());
    EXPECT_TRUE(partner.liveFor(document));
    EXPECT_EQ(start(), QStringLiteral("LibreOffice (soffice) n'a pu être lancé."));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(partner.retryable());

    // Without the choice of the send-to dialog, the file's refusal stands.
    sender.options.insertLive = false;
    EXPECT_FALSE(partner.liveFor(document));
    EXPECT_TRUE(start().contains(QStringLiteral("est ouvert dans un traitement de texte")));
    EXPECT_FALSE(partner.retryable());

    sender.options.insertLive = true;
    lockBy(QStringLiteral("autrui"), QSysInfo::machineHostName());
    EXPECT_FALSE(partner.liveFor(document));
    EXPECT_TRUE(start().contains(QStringLiteral("est ouvert dans un traitement de texte")));
    EXPECT_EQ(starts, 1);
}

// With an empty helper path, even this user's own lock does not make the document live. Once the
// lock is gone, start and end work as plain composition, bringUp fails, and the starter is never
// called.
TEST_F(PartnerTest, WithoutTheOfficeHelperTheComposerWritesEveryDocument)
{
    DocumentPartner bare{QString(), wait, launch};
    bare.follow(sender.options);
    lockBy(thisUser(), QSysInfo::machineHostName());
    EXPECT_FALSE(bare.liveFor(document));
    QFile::remove(DocumentComposer::lockFileOf(document));
    QString error;
    bool noAnswer = false;
    ASSERT_TRUE(bare.start(QStringLiteral("WINWORD"), document, error, noAnswer)) << error.toStdString();
    EXPECT_TRUE(bare.end(error)) << error.toStdString();
    EXPECT_FALSE(bare.bringUp(document, error));
    EXPECT_EQ(starts, 0);
}

} // namespace
} // namespace velarin::test
