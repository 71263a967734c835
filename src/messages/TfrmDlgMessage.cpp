/*
 * Implements a fixed-size question dialog laid out by hand in pixels: a warning or question icon,
 * a word-wrapped plain-text message and two or three buttons. Setup clears the answer, picks the
 * look, fills texts and the default button, then LayOut sizes everything from the captions' font
 * metrics and the wrapped message height. Each button calls Press, which records the answer before
 * calling done; done, reject and closeEvent all refuse to end the dialog while the answer is 0, so
 * Escape and the window's close do nothing. showEvent lays out again and centres on the primary
 * screen.
 */
#include "TfrmDlgMessage.h"

#include "TMessages.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int IconSize = 32;
constexpr int IconMargin = 6;
// The message starts past the icon: margin 6 + icon 32 + another 6 = 44.
constexpr int MessageLeft = 44;
constexpr int MessageTop = 6;
constexpr int MinClientWidth = 250;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 6;

QLabel* MakeIcon(QWidget* parent, const QString& name, QStyle::StandardPixmap pixmap)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(name);
    icon->setGeometry(IconMargin, IconMargin, IconSize, IconSize);
    // The style's standard icon is drawn at the 32-pixel size of the label it sits in.
    icon->setPixmap(parent->style()->standardIcon(pixmap).pixmap(IconSize, IconSize));
    return icon;
}

QPushButton* MakeButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // With autoDefault, whichever button has focus is the one Enter presses.
    button->setAutoDefault(true);
    return button;
}

} // namespace

TfrmDlgMessage::TfrmDlgMessage(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDlgMessage"));
    setModal(true);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    m_imgAlert = MakeIcon(this, QStringLiteral("imgAlert"), QStyle::SP_MessageBoxWarning);
    m_imgConf = MakeIcon(this, QStringLiteral("imgConf"), QStyle::SP_MessageBoxQuestion);

    m_lblMsg = new QLabel(this);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblMsg->setWordWrap(true);
    // Messages carry server replies and user input: never read them as markup.
    m_lblMsg->setTextFormat(Qt::PlainText);
    m_lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblMsg->setContentsMargins(0, 0, 0, 0);

    m_btnYes = MakeButton(this, QStringLiteral("btnYes"));
    m_btnNo = MakeButton(this, QStringLiteral("btnNo"));
    m_btnCancel = MakeButton(this, QStringLiteral("btnCancel"));
    connect(m_btnYes, &QPushButton::clicked, this, [this] { Press(MsgYes); });
    connect(m_btnNo, &QPushButton::clicked, this, [this] { Press(MsgNo); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { Press(MsgCancel); });

    // Two empty captions give every widget a valid text and geometry before a caller's own Setup.
    Setup(false, QString(), QStringList{QString(), QString()}, 0);
}

void TfrmDlgMessage::Setup(bool alert, const QString& text, const QStringList& captions, int defaultButton)
{
    m_answer = 0;
    // Three or more captions show Cancel; any caption past the third is never read.
    m_threeButtons = captions.size() >= 3;
    setWindowTitle(alert ? QStringLiteral("Alert") : QStringLiteral("Confirm"));
    m_imgAlert->setVisible(alert);
    m_imgConf->setVisible(!alert);

    m_lblMsg->setText(WithLineBreaks(text));

    // value() gives an empty string for a missing caption, so two captions leave Cancel's text
    // empty.
    m_btnYes->setText(captions.value(0));
    m_btnNo->setText(captions.value(1));
    m_btnCancel->setText(captions.value(2));
    m_btnCancel->setVisible(m_threeButtons);

    const int buttonCount = m_threeButtons ? 3 : 2;
    // An out-of-range default falls back to the first button: 2 with only two buttons focuses Yes.
    const int focused = (defaultButton >= 0 && defaultButton < buttonCount) ? defaultButton : 0;
    QPushButton* buttons[] = {m_btnYes, m_btnNo, m_btnCancel};
    for (int i = 0; i < 3; ++i)
        buttons[i]->setDefault(i == focused);
    buttons[focused]->setFocus();

    LayOut();
}

void TfrmDlgMessage::LayOut()
{
    const QFontMetrics metrics(font());
    int widest =
        std::max(metrics.horizontalAdvance(m_btnYes->text()), metrics.horizontalAdvance(m_btnNo->text()));
    if (m_threeButtons)
        widest = std::max(widest, metrics.horizontalAdvance(m_btnCancel->text()));
    // Every button has the width of the widest shown caption plus 20.
    const int buttonWidth = widest + 20;

    // Example: two buttons 60 wide give 32 + 120 + 36 = 188, raised to 250; three buttons 80 wide
    // give 32 + 240 + 42 = 314.
    const int clientWidth = std::max(MinClientWidth, m_threeButtons ? IconSize + 3 * buttonWidth + 42
                                                                    : IconSize + 2 * buttonWidth + 36);

    // With a 250 width the message is 200 wide from x 44, leaving 6 on the right.
    const int messageWidth = clientWidth - 50;
    m_lblMsg->setGeometry(MessageLeft, MessageTop, messageWidth, m_lblMsg->heightForWidth(messageWidth));

    const int messageBottom = m_lblMsg->geometry().bottom() + 1;
    // Buttons sit 12 below the message but never above 44, just under the icon: a message ending
    // at 20 puts them at 44, one ending at 60 puts them at 72.
    const int buttonTop = messageBottom >= 32 ? messageBottom + 12 : 44;
    m_btnYes->setGeometry(m_lblMsg->x(), buttonTop, buttonWidth, ButtonHeight);
    // Buttons run left to right from the message's left edge, 6 apart; Cancel is placed even while
    // hidden.
    m_btnNo->setGeometry(m_btnYes->geometry().right() + 1 + ButtonGap, buttonTop, buttonWidth, ButtonHeight);
    m_btnCancel->setGeometry(m_btnNo->geometry().right() + 1 + ButtonGap, buttonTop, buttonWidth,
                             ButtonHeight);

    // The height ends 6 below the buttons.
    setFixedSize(clientWidth, buttonTop + ButtonHeight + 6);
}

void TfrmDlgMessage::Press(int answer)
{
    // The answer is stored first, because done() lets the dialog close only when it is nonzero.
    m_answer = answer;
    done(answer);
}

void TfrmDlgMessage::done(int result)
{
    // Only a button ends the question, so every caller gets one of its answers.
    if (m_answer == 0)
        return;
    QDialog::done(result);
}

void TfrmDlgMessage::reject()
{
    // Escape ends nothing here; see done().
}

void TfrmDlgMessage::showEvent(QShowEvent* event)
{
    // The layout is computed again at show time, then the dialog is centred on the primary
    // screen's available area rather than over its parent.
    LayOut();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void TfrmDlgMessage::closeEvent(QCloseEvent* event)
{
    // The window's close request is ignored until a button has answered.
    if (m_answer == 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
