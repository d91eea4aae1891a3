// tzfmain.cpp: the installer's and the uninstaller's window.
// Invariants:
//   (1) The installation folder is chosen in the folder list only; the path box shows it,
//       read-only and drawn as a label, and nothing is installed before the user confirmed
//       that folder (default No).

#include "setup/ui/tzfmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "setup/installer.h"
#include "setup/installrun.h"
#include "setup/uninstallrun.h"
#include "shell/prompter.h"

namespace setup {

TzfMain::TzfMain(Mode mode, shell::Prompter& prompter, const QString& payloadFolder,
                 QWidget* parent)
    : QWidget(parent), m_mode(mode), m_prompter(prompter), m_payload(payloadFolder) {
    setObjectName(QStringLiteral("zfMain"));
    const bool install = mode == Mode::Install;
    // The program and its version head the window only: as the application's display name it
    // would be added to every message box's caption too, and cut there.
    const QString programTitle = QString::fromUtf8(install ? kInstallerTitle : kUninstallerTitle);
    const auto titled = [&programTitle](const QString& caption) {
        return caption + QStringLiteral(" — ") + programTitle;
    };
    setWindowTitle(programTitle);
    build();

    if (install) {
        m_installer = std::make_unique<Installer>(m_payload, *this);
        m_title = m_installer->script().title;
        setWindowTitle(titled(m_installer->caption()));
        status(m_title + QStringLiteral(" 挑選安裝路徑"));
        const QString folder = m_installer->defaultFolder();
        const QString start = nearestExistingParent(folder);
        edDirectory->setRootIndex(m_folders->index(QDir::rootPath()));
        edDirectory->setCurrentIndex(m_folders->index(start));
        edDirectory->scrollTo(edDirectory->currentIndex());
        edPath->setText(folder);
    } else {
        m_uninstaller = std::make_unique<Uninstaller>(m_payload, *this);
        m_title = m_uninstaller->script().title;
        if (m_uninstaller->script().valid)
            setWindowTitle(titled(m_uninstaller->caption()));
        edPath->setText(m_uninstaller->installDir());
        pnDirectory->hide();
        bnStart->hide();
        edNote->show();
    }
}

TzfMain::~TzfMain() = default;

void TzfMain::build() {
    pnTitle = new QLabel(QStringLiteral("軟體安裝工具"), this);
    pnTitle->setObjectName(QStringLiteral("pnTitle"));
    pnTitle->setMinimumHeight(40);
    pnTitle->setMargin(8);
    pnTitle->setStyleSheet(
        QStringLiteral("QLabel { background: #1f3b63; color: white; font-size: 13pt; }"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap picture(QStringLiteral(":/setup-ui/ledgora.png"));
    if (!picture.isNull())
        Image1->setPixmap(picture.scaledToWidth(140, Qt::SmoothTransformation));
    else
        Image1->hide();

    auto* lbPath = new QLabel(QStringLiteral("安裝路徑 "), this);
    edPath = new QLineEdit(this);
    edPath->setObjectName(QStringLiteral("edPath"));
    // The folder is chosen in the list below; the box only shows it and must not look as if
    // typing there counted.
    edPath->setReadOnly(true);
    edPath->setFocusPolicy(Qt::NoFocus);
    edPath->setFrame(false);
    edPath->setBackgroundRole(QPalette::Window);
    edPath->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    edPath->setToolTip(QStringLiteral("請在下方的資料夾清單中挑選安裝路徑"));
    bnStart = new QPushButton(QStringLiteral("開始安裝"), this);
    bnStart->setObjectName(QStringLiteral("bnStart"));
    bnStart->setDefault(true);
    connect(bnStart, &QPushButton::clicked, this, &TzfMain::bnStartClick);

    pnDirectory = new QWidget(this);
    pnDirectory->setObjectName(QStringLiteral("pnDirectory"));
    edDisk = new QComboBox(pnDirectory);
    edDisk->setObjectName(QStringLiteral("edDisk"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly())
            edDisk->addItem(volume.rootPath());
    }
    if (edDisk->findText(QDir::homePath()) < 0)
        edDisk->insertItem(0, QDir::homePath());
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    edDirectory = new QTreeView(pnDirectory);
    edDirectory->setObjectName(QStringLiteral("edDirectory"));
    edDirectory->setModel(m_folders);
    for (int column = 1; column < m_folders->columnCount(); ++column)
        edDirectory->hideColumn(column);
    edDirectory->header()->hide();
    // The folders load in the background: the chosen one is brought into view once its
    // parent has loaded.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this,
            [this] { edDirectory->scrollTo(edDirectory->currentIndex()); });
    connect(edDisk, &QComboBox::currentTextChanged, this, [this](const QString& root) {
        edDirectory->setCurrentIndex(m_folders->index(root));
        edDirectory->scrollTo(edDirectory->currentIndex());
    });
    connect(edDirectory->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (m_installer && current.isValid())
                    chooseParentFolder(m_folders->filePath(current));
            });
    auto* advice = new QLabel(
        QStringLiteral("建議您:請先停止或關閉正在執行的相同性質的程式,以避免安裝過程造成的衝突"),
        pnDirectory);
    advice->setWordWrap(true);
    auto* folderLayout = new QVBoxLayout(pnDirectory);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(edDisk);
    folderLayout->addWidget(edDirectory, 1);
    folderLayout->addWidget(advice);

    edNote = new QPlainTextEdit(this);
    edNote->setObjectName(QStringLiteral("edNote"));
    edNote->setReadOnly(true);
    edNote->hide();

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(lbPath);
    pathRow->addWidget(edPath, 1);
    pathRow->addWidget(bnStart);
    auto* right = new QVBoxLayout;
    right->addLayout(pathRow);
    right->addWidget(pnDirectory, 1);
    right->addWidget(edNote, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(Image1);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnTitle);
    layout->addLayout(body, 1);
    resize(640, 440);
    setTabOrder(edDisk, edDirectory);
    setTabOrder(edDirectory, bnStart);
}

void TzfMain::status(const QString& text) {
    pnTitle->setText(text);
    QCoreApplication::processEvents();
}

void TzfMain::line(const QString& text) {
    edNote->appendPlainText(text);
    QCoreApplication::processEvents();
}

void TzfMain::chooseParentFolder(const QString& folder) {
    edPath->setText(installFolderFor(folder, m_installer->lastFolderName()));
}

void TzfMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (m_installer) {
        bnStart->setFocus();
        if (!m_installer->script().valid)
            QTimer::singleShot(0, this, [this] {
                m_installer->checkScript(m_prompter);
                close();
            });
        return;
    }
    QTimer::singleShot(1000, this, &TzfMain::startUninstall);
}

void TzfMain::bnStartClick() {
    if (!m_installer || !bnStart->isEnabled())
        return;
    const QString folder = edPath->text();
    if (!m_installer->confirmFolder(folder, m_prompter))
        return;
    pnDirectory->hide();
    edNote->show();
    bnStart->setEnabled(false);
    m_succeeded = m_installer->install(folder, m_prompter);
    if (m_succeeded)
        close();
}

void TzfMain::startUninstall() {
    const auto outcome = m_uninstaller->run(m_prompter);
    m_succeeded =
        outcome == Uninstaller::Outcome::Removed || outcome == Uninstaller::Outcome::Declined;
    // After a failed removal the window stays with its log until the user closes it.
    if (outcome != Uninstaller::Outcome::Failed)
        close();
}

} // namespace setup
