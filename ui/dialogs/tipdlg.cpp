/*
 * Shows one tip at a time from a text file and remembers in the settings where to go on. The
 * constructor opens the file, compares its stamp with the stored one and reads the first tip
 * before the controls exist; UpdateControls then copies the state into them. Next Tip reads on
 * from the current file position, wrapping at the end. The destructor stores that position however
 * the dialog was closed, while the startup choice is stored only by accept. The settings object
 * must therefore outlive the dialog.
 */
#include "ui/dialogs/tipdlg.h"

#include "ui/help/helpfiles.h"
#include "ui/mainwindow/controlids.h"
#include "version/version.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <ctime>

namespace
{
// One read takes at most 999 bytes; the rest of a longer line is read as lines of its own.
constexpr int kLineBuffer = 1000;

QString TroubleReading()
{
    return QCoreApplication::translate("CTipDlg", "Trouble reading the tips file");
}

// The strip down the left of the tip area, in the shadow colour, with a light bulb.
class CBulbStrip : public QWidget
{
public:
    explicit CBulbStrip(QWidget* pParent) : QWidget(pParent) { setFixedWidth(56); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        painter.setRenderHint(QPainter::Antialiasing);
        // The bulb spans y 14 to 38, the neck y 35 to 43 and the base y 43 to 50.
        const QPointF ptCentre(width() / 2.0, 26);
        painter.setPen(QPen(QColor(120, 100, 20), 1.5));
        painter.setBrush(QColor(255, 236, 120));
        painter.drawEllipse(ptCentre, 12, 12);
        QPainterPath neck;
        neck.moveTo(ptCentre + QPointF(-6, 9));
        neck.lineTo(ptCentre + QPointF(-5, 17));
        neck.lineTo(ptCentre + QPointF(5, 17));
        neck.lineTo(ptCentre + QPointF(6, 9));
        // Drawn after the circle and with the same brush, so the neck covers the outline where the
        // two overlap. The path is left open at the top, so no line crosses the bulb.
        painter.drawPath(neck);
        painter.setBrush(QColor(150, 150, 150));
        painter.setPen(QPen(QColor(80, 80, 80), 1));
        painter.drawRoundedRect(QRectF(ptCentre + QPointF(-5.5, 17), QSizeF(11, 7)), 2, 2);
        painter.setPen(QPen(QColor(200, 170, 40), 1.2));
        painter.drawLine(ptCentre + QPointF(-3, 2), ptCentre + QPointF(0, -3));
        painter.drawLine(ptCentre + QPointF(0, -3), ptCentre + QPointF(3, 2));
    }
};
} // namespace

QString TipsFileStamp(std::FILE* pFile)
{
    struct stat status
    {
    };
    // Asks the open stream and not the path, so the stamp belongs to the very file the tips are
    // read from.
    if (::fstat(::fileno(pFile), &status) != 0)
        return QString();
    // The status change time: it moves when the file is replaced and when it is
    // written. ctime's text alone has whole seconds, so the nanoseconds follow it.
    char szTime[32] = {};
    const std::time_t tChange = status.st_ctim.tv_sec;
    if (!::ctime_r(&tChange, szTime))
        return QString();
    // ctime_r ends its text with a newline, which trimmed removes before the nanoseconds are
    // added.
    return QString::fromLatin1(szTime).trimmed() + QString(" +%1ns").arg(status.st_ctim.tv_nsec);
}

QString CTipDlg::FindTipsFile()
{
    // The tips in the user's language where there are some (Tips.de.txt), English
    // otherwise; English itself is Tips.txt.
    for (const QString& strLanguage : QLocale().uiLanguages())
    {
        // Keeps the bare language in lower case: both de-AT and de_AT become de, which gives
        // Tips.de.txt.
        const QString strCode = strLanguage.section('-', 0, 0).section('_', 0, 0).toLower();
        // The list is in order of preference, so reaching English ends the search before a less
        // preferred language can win.
        if (strCode == QLatin1String("en") || strCode == QLatin1String("c"))
            break;
        const QString strTranslated = FindDataFile(QStringLiteral("Tips.%1.txt").arg(strCode));
        if (!strTranslated.isEmpty())
            return strTranslated;
    }
    const QString strFound = FindDataFile("Tips.txt");
    if (!strFound.isEmpty())
        return strFound;
    // Returned without a check that it exists; OpenTips turns a failed open into a message in the
    // tip area.
    return QCoreApplication::applicationDirPath() + "/../share/moxtane/Tips.txt";
}

CTipDlg::CTipDlg(QSettings& settings, QWidget* pParent, const QString& strTipsFile)
    : QDialog(pParent), m_settings(settings)
{
    // Must come before the controls: it sets m_pTipsFile, which decides whether Next Tip is
    // enabled, and the tip and startup state that UpdateControls shows.
    OpenTips(strTipsFile);
    setWindowTitle(tr("Tip of the Day"));

    QFrame* pArea = MakeTipArea();

    m_pStartupBox = new QCheckBox(tr("&Show Tips on StartUp"), this);
    m_pStartupBox->setObjectName(QString::number(IDC_TIP_STARTUP));
    m_pStartupBox->setWhatsThis(tr("Tick this box to no longer display tips on startup"));
    m_pStartupBox->setToolTip(m_pStartupBox->whatsThis());
    m_pNextButton = new QPushButton(tr("&Next Tip"), this);
    m_pNextButton->setObjectName(QString::number(IDC_TIP_NEXT));
    // Keeps Close as the button that Enter presses even when the focus is on this one.
    m_pNextButton->setAutoDefault(false);
    m_pNextButton->setEnabled(m_pTipsFile != nullptr);
    connect(m_pNextButton, &QPushButton::clicked, this, &CTipDlg::OnNextTip);
    auto* pClose = new QPushButton(tr("&Close"), this);
    pClose->setObjectName("1");
    pClose->setDefault(true);
    connect(pClose, &QPushButton::clicked, this, &CTipDlg::accept);

    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pStartupBox);
    pButtons->addStretch(1);
    pButtons->addWidget(m_pNextButton);
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pArea, 1);
    pLayout->addLayout(pButtons);

    // Needs the label from MakeTipArea and the check box, so it comes last.
    UpdateControls();
}

void CTipDlg::OpenTips(const QString& strTipsFile)
{
    m_bStartup = m_settings.value(kSettingTipStartUp, 1).toInt() != 0;
    // A byte offset into the file, pointing just past the last line read in the previous session.
    long nPosition = m_settings.value(kSettingTipFilePos, 0).toLongLong();
    m_pTipsFile = std::fopen(QFile::encodeName(strTipsFile).constData(), "r");
    if (!m_pTipsFile)
    {
        m_strTip = tr("Tips file does not exist in the prescribed directory");
    }
    else
    {
        const QString strStamp = TipsFileStamp(m_pTipsFile);
        // An offset means nothing in a changed file, so a new stamp starts again at the top. The
        // first run has no stored stamp and starts there too.
        if (strStamp != m_settings.value(kSettingTipTimeStamp, QString()).toString())
        {
            m_settings.setValue(kSettingTipTimeStamp, strStamp);
            nPosition = 0;
        }
        // An offset at the end of the file still seeks without error; GetNextTip then finds
        // nothing to read and wraps to the first tip.
        if (std::fseek(m_pTipsFile, nPosition, SEEK_SET) != 0)
            QMessageBox::warning(nullptr, Version::kProductName, TroubleReading());
        else
            GetNextTip();
    }
}

// The white frame with the bulb, the heading and the tip.
QFrame* CTipDlg::MakeTipArea()
{
    auto* pArea = new QFrame(this);
    pArea->setObjectName(QString::number(IDC_TIP_AREA));
    pArea->setFrameStyle(QFrame::Box | QFrame::Sunken);
    pArea->setAutoFillBackground(true);
    QPalette paletteWhite = pArea->palette();
    paletteWhite.setColor(QPalette::Window, Qt::white);
    paletteWhite.setColor(QPalette::WindowText, Qt::black);
    pArea->setPalette(paletteWhite);

    auto* pHeading = new QLabel(tr("Did You Know?..."), pArea);
    pHeading->setObjectName(QString::number(IDC_TIP_HEADING));
    pHeading->setFont(QFont("Arial", 12));
    m_pTipLabel = new QLabel(pArea);
    m_pTipLabel->setObjectName(QString::number(IDC_TIP_TEXT));
    m_pTipLabel->setWordWrap(true);
    // Tips are shown literally, so characters such as < in them are not taken as markup.
    m_pTipLabel->setTextFormat(Qt::PlainText);
    m_pTipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTipLabel->setMinimumSize(320, 90);

    auto* pText = new QVBoxLayout;
    pText->setContentsMargins(12, 14, 12, 12);
    pText->addWidget(pHeading);
    pText->addSpacing(8);
    pText->addWidget(m_pTipLabel, 1);
    auto* pAreaLayout = new QHBoxLayout(pArea);
    pAreaLayout->setContentsMargins(6, 6, 6, 6);
    pAreaLayout->setSpacing(0);
    pAreaLayout->addWidget(new CBulbStrip(pArea));
    pAreaLayout->addLayout(pText, 1);
    return pArea;
}

CTipDlg::~CTipDlg()
{
    if (!m_pTipsFile)
        return;
    // The position lies after the tip on show, so the next session opens with the one that
    // follows. A failed ftell leaves the stored offset alone.
    const long nPosition = std::ftell(m_pTipsFile);
    if (nPosition >= 0)
        m_settings.setValue(kSettingTipFilePos, static_cast<qlonglong>(nPosition));
    std::fclose(m_pTipsFile);
}

void CTipDlg::GetNextTip()
{
    if (!m_pTipsFile)
        return;
    char szLine[kLineBuffer];
    // A file without a single tip line ends the search after one whole pass.
    int nRestarts = 0;
    for (;;)
    {
        // Null means end of file or a read error; both lead to a restart from the top.
        if (!std::fgets(szLine, kLineBuffer, m_pTipsFile))
        {
            if (std::fseek(m_pTipsFile, 0, SEEK_SET) != 0)
            {
                QMessageBox::warning(this, Version::kProductName, TroubleReading());
                return;
            }
            // Starting in mid-file, the first end of file only completes a partial pass. The
            // second follows a pass from the top, so by then every line has been looked at.
            if (++nRestarts > 1)
            {
                m_strTip = tr("The tips file holds no tips.");
                return;
            }
            // The successful seek has also cleared the end-of-file state, so reading can resume.
            continue;
        }
        // A blank first character, a semicolon or an empty line marks a line that is no tip. Only
        // the first character counts, so an indented line is skipped as well.
        const char c = szLine[0];
        if (c == ' ' || c == '\t' || c == ';' || c == '\n' || c == '\r' || c == '\0')
            continue;
        m_strTip = QString::fromUtf8(szLine);
        // Strips the line ending in either form, "\n" or "\r\n"; the last line of a file may have
        // none.
        while (m_strTip.endsWith('\n') || m_strTip.endsWith('\r'))
            m_strTip.chop(1);
        return;
    }
}

void CTipDlg::UpdateControls()
{
    m_pTipLabel->setText(m_strTip);
    // Sets the box back to m_bStartup, which changes only in OpenTips and accept.
    m_pStartupBox->setChecked(m_bStartup);
}

void CTipDlg::OnNextTip()
{
    GetNextTip();
    UpdateControls();
}

void CTipDlg::accept()
{
    // Reached through Close; leaving with Escape goes through reject and keeps the stored startup
    // choice.
    m_bStartup = m_pStartupBox->isChecked();
    QDialog::accept();
    m_settings.setValue(kSettingTipStartUp, m_bStartup ? 1 : 0);
}
