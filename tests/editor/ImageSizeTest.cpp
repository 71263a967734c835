// The image dialog against the reference service: the size of an image
// stored for the website fills height and width and keeps their ratio; a
// missing file and a refused reference give their messages.

#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TfrmImageAttrs.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {
// The same number names the folder SetUp writes under sites/ and the dialog's website, so the two
// must stay equal.
constexpr int DemoWebsite = 1;

// Members are built in declaration order before SetUp runs, so the dialog exists before
// DataServiceUrl is set; the last test changes the URL after that and still sees its effect, so
// the dialog reads the URL at each call.
class ImageSizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataServiceUrl = Server.DataUrl();
        const QString folder = Server.DataDir() + QStringLiteral("/sites/%1/images/test").arg(DemoWebsite);
        ASSERT_TRUE(QDir().mkpath(folder));
        // A 300 by 200 image, so the ratio is 3:2: a height of 100 then gives a width of 100 * 300
        // / 200 = 150.
        QImage wide(300, 200, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        ASSERT_TRUE(wide.save(folder + QStringLiteral("/wide.png")));
    }

    TTempSettings Settings;
    TTestServer Server;
    TfrmImageAttrs Dialog{DemoWebsite, QString(), QString()};
};
} // namespace

TEST_F(ImageSizeTest, SizeOfAStoredImageKeepsItsRatio)
{
    TScriptedResponder responder;
    // The name is relative to the website's images folder; edtImage shows it with images/ in
    // front.
    Dialog.UseImageFile(QStringLiteral("test/wide.png"));
    // A file the service holds brings up no message box.
    EXPECT_EQ(responder.Count(), 0);
    EXPECT_EQ(Dialog.edtImage->text(), QStringLiteral("images/test/wide.png"));
    EXPECT_EQ(Dialog.edtHeight->text(), QStringLiteral("200"));
    EXPECT_EQ(Dialog.edtWidth->text(), QStringLiteral("300"));
    EXPECT_TRUE(Dialog.chkKeepRatio->isEnabled());
    EXPECT_TRUE(Dialog.chkKeepRatio->isChecked());
    Dialog.edtHeight->setText(QStringLiteral("100"));
    EXPECT_EQ(Dialog.edtWidth->text(), QStringLiteral("150"));

    // The next image takes its own ratio.
    Dialog.UseImageFile(QStringLiteral("photos/garden.gif"));
    EXPECT_EQ(Dialog.edtHeight->text(), QStringLiteral("48"));
    EXPECT_EQ(Dialog.edtWidth->text(), QStringLiteral("64"));
    // SetUp writes no garden.gif, so its 64 by 48 comes from the service's data; a width of 32
    // gives 32 * 48 / 64 = 24, where the first image's 3:2 would have given about 21.
    Dialog.edtWidth->setText(QStringLiteral("32"));
    EXPECT_EQ(Dialog.edtHeight->text(), QStringLiteral("24"));
}

TEST_F(ImageSizeTest, MissingFileAndRefusedReference)
{
    TScriptedResponder responder;
    // SetUp never writes gone.png: the name still goes into edtImage, but the size stays empty and
    // keep-ratio is disabled.
    Dialog.UseImageFile(QStringLiteral("test/gone.png"));
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.Last().Text,
              QStringLiteral("Unable to get the Height and Width of file images/test/gone.png. "
                             "The file may have been deleted by another user"));
    EXPECT_EQ(Dialog.edtImage->text(), QStringLiteral("images/test/gone.png"));
    EXPECT_EQ(Dialog.edtHeight->text(), QString());
    EXPECT_FALSE(Dialog.chkKeepRatio->isEnabled());

    // A name that climbs out of this website's folder into website 2's gets the other message,
    // with images/ put in front unchanged.
    Dialog.UseImageFile(QStringLiteral("../../2/images/x.png"));
    ASSERT_EQ(responder.Count(), 2);
    EXPECT_EQ(responder.Last().Text,
              QStringLiteral("Unable to get the Height and Width of file "
                             "images/../../2/images/x.png. It may be too large or corrupt"));
}

TEST_F(ImageSizeTest, NoAnswerShowsTheCallsErrorAndLeavesTheSizeUnknown)
{
    TScriptedResponder responder;
    // No answer is expected from this address, so the message is the call's own error, which names
    // the address.
    DataServiceUrl = QStringLiteral("http://127.0.0.1:1/data");
    Dialog.UseImageFile(QStringLiteral("test/wide.png"));
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(responder.Last().Text.contains(QStringLiteral("127.0.0.1:1")));
    EXPECT_EQ(Dialog.edtImage->text(), QStringLiteral("images/test/wide.png"));
    EXPECT_EQ(Dialog.edtHeight->text(), QString());
    EXPECT_FALSE(Dialog.chkKeepRatio->isEnabled());
}
