#pragma once
// archivebytes.h: builds archive bytes by hand for the archive tests, so that expected
// layouts and crafted (damaged, hostile) archives are spelled out item by item:
//   ArchiveBytes a;
//   a.header("月底", 5, 1).entry("/d/a.txt", 0).zlibBlock({"hello"}).end();

#include <zlib.h>

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include "platform/big5.h"

namespace testing_support {

class ArchiveBytes {
public:
    ArchiveBytes& i32(qint32 value) {
        char b[4];
        qToLittleEndian(value, b);
        bytes.append(b, 4);
        return *this;
    }
    ArchiveBytes& raw(const QByteArray& data) {
        bytes += data;
        return *this;
    }
    ArchiveBytes& text(const QByteArray& data) { return i32(qint32(data.size())).raw(data); }
    ArchiveBytes& header(const QString& title, qint32 total, qint32 count) {
        return text(*platform::toBig5(title)).i32(total).i32(count);
    }
    ArchiveBytes& entry(const QByteArray& name, qint32 fileTime) {
        return text(name).i32(fileTime);
    }
    ArchiveBytes& marker(const char* kind) {
        return raw(QByteArray(kind, 3)).raw(QByteArray(1, 0));
    }
    // One zlib stream of `plain` at `level`, as the writer makes it.
    static QByteArray zlibStream(const QByteArray& plain, int level = 1) {
        uLongf size = compressBound(uLong(plain.size()));
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()), level);
        out.resize(qsizetype(size));
        return out;
    }
    ArchiveBytes& zlibChunk(const QByteArray& plain) { return text(zlibStream(plain)); }
    ArchiveBytes& rawChunk(const QByteArray& plain) {
        return i32(-qint32(plain.size())).raw(plain);
    }
    // A "JYE" block of one zlib chunk per part (no chunk for no parts).
    ArchiveBytes& zlibBlock(const QList<QByteArray>& parts) {
        marker("JYE");
        for (const QByteArray& p : parts)
            zlibChunk(p);
        return i32(0);
    }
    ArchiveBytes& end() { return i32(0); }

    QByteArray bytes;
};

} // namespace testing_support
