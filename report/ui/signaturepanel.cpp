// signaturepanel.cpp: the signature panel's widgets; loading and saving are
// SignatureSettings'.

#include "report/ui/signaturepanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace report {

SignaturePanel::SignaturePanel(SignatureSettings& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("簽名欄設定"), parent), m_settings(settings) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("標題"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("姓名"), this), 1, 0);
    // Each of the five columns gets a caption edit, but a name edit exists only for columns below
    // nameCount. With nameCount 3, m_names holds edName1..edName3 and columns 4 and 5 leave the
    // second row empty. m_captions therefore always has five entries, while m_names may have
    // fewer.
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLineEdit(this);
        caption->setObjectName(QStringLiteral("edText%1").arg(i + 1));
        grid->addWidget(caption, 0, i + 1);
        m_captions << caption;
        if (i >= settings.options().nameCount)
            continue;
        auto* name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("edName%1").arg(i + 1));
        grid->addWidget(name, 1, i + 1);
        m_names << name;
    }
    m_save = new QPushButton(QStringLiteral("儲存"), this);
    m_save->setObjectName(QStringLiteral("BitBtn1"));
    // The save button spans both rows in column 6, right of the five edit columns.
    grid->addWidget(m_save, 0, 6, 2, 1);
    connect(m_save, &QPushButton::clicked, this, &SignaturePanel::save);
    // reload() must run last, after every edit exists, because setBlock indexes m_captions and
    // m_names.
    reload();
}

SignatureBlock SignaturePanel::block() const {
    SignatureBlock b;
    for (int i = 0; i < 5; ++i)
        b.captions[static_cast<std::size_t>(i)] = m_captions[i]->text();
    // Names past m_names.size() keep SignatureBlock's default values.
    for (int i = 0; i < m_names.size(); ++i)
        b.names[static_cast<std::size_t>(i)] = m_names[i]->text();
    return b;
}

void SignaturePanel::setBlock(const SignatureBlock& block) {
    for (int i = 0; i < 5; ++i)
        m_captions[i]->setText(block.captions[static_cast<std::size_t>(i)]);
    // Names for columns without an edit are ignored.
    for (int i = 0; i < m_names.size(); ++i)
        m_names[i]->setText(block.names[static_cast<std::size_t>(i)]);
}

void SignaturePanel::reload() {
    // When load() yields no block, the edits keep their current text.
    if (const std::optional<SignatureBlock> loaded = m_settings.load())
        setBlock(*loaded);
}

void SignaturePanel::save() {
    m_settings.save(block());
}

} // namespace report
