#include "platform/bundle/AssetBundle.h"

#include <QDirIterator>
#include <QResource>
#include <QtEndian>

#include <atomic>
#include <cstring>

namespace {

// Checks that a binary resource file is whole before Qt indexes it: QResource
// trusts every offset in it, so a truncated or damaged file would be read past
// its end. The layout: a header ("qres", format version, then the offsets of
// the tree, the data and the names sections), a tree of fixed-size nodes from
// the root (node 0), names (length, hash, UTF-16) and data (size, bytes).
class ResourceFileCheck {
public:
    explicit ResourceFileCheck(const QByteArray& bytes)
        : data_(reinterpret_cast<const uchar*>(bytes.constData()))
        , size_(quint64(bytes.size()))
    {}

    bool Whole()
    {
        constexpr quint64 kHeaderSize = 20;
        if (size_ < kHeaderSize || std::memcmp(data_, "qres", 4) != 0)
            return false;
        const quint32 version = Read32(4);
        if (version < 1 || version > 3)
            return false;
        tree_ = Read32(8);
        payload_ = Read32(12);
        names_ = Read32(16);
        if (version >= 3 && size_ < kHeaderSize + 4)
            return false;
        // Format 2 added each file's modification time to its node.
        nodeSize_ = version >= 2 ? 22 : 14;
        budget_ = size_ / nodeSize_ + 1;
        return Node(0, 0);
    }

private:
    static constexpr quint16 kDirectory = 0x02;
    static constexpr int kMaxDepth = 64;

    bool Fits(quint64 offset, quint64 length) const { return offset <= size_ && length <= size_ - offset; }
    quint16 Read16(quint64 offset) const { return qFromBigEndian<quint16>(data_ + offset); }
    quint32 Read32(quint64 offset) const { return qFromBigEndian<quint32>(data_ + offset); }

    bool Node(quint64 index, int depth)
    {
        if (depth > kMaxDepth || budget_-- == 0)
            return false;
        const quint64 at = tree_ + index * nodeSize_;
        if (!Fits(at, nodeSize_))
            return false;
        // The root's name is never read.
        if (depth > 0 && !Name(Read32(at)))
            return false;
        if (Read16(at + 4) & kDirectory) {
            const quint32 children = Read32(at + 6);
            const quint32 first = Read32(at + 10);
            for (quint64 child = first; child < quint64(first) + children; ++child)
                if (!Node(child, depth + 1))
                    return false;
            return true;
        }
        const quint64 file = quint64(payload_) + Read32(at + 10);
        return Fits(file, 4) && Fits(file + 4, Read32(file));
    }

    bool Name(quint32 offset) const
    {
        const quint64 at = quint64(names_) + offset;
        return Fits(at, 6) && Fits(at + 6, quint64(Read16(at)) * 2);
    }

    const uchar* data_;
    quint64 size_;
    quint32 tree_ = 0;
    quint32 payload_ = 0;
    quint32 names_ = 0;
    quint64 nodeSize_ = 14;
    quint64 budget_ = 0;
};

QString NextMountRoot()
{
    static std::atomic<int> next = 0;
    return QStringLiteral("/bundles/%1").arg(++next);
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const QByteArray& bytes)
{
    if (!ResourceFileCheck(bytes).Whole())
        return nullptr;
    // A deep copy: the caller's array may be raw data it frees, and registered
    // resources are read in place until they are unregistered.
    QByteArray owned(bytes.constData(), bytes.size());
    const QString root = NextMountRoot();
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(owned.constData()), root))
        return nullptr;

    QStringList names;
    const QString folder = QLatin1Char(':') + root;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(folder.size() + 1);
    names.sort();
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(owned), root, std::move(names)));
}

AssetBundle::AssetBundle(QByteArray bytes, QString root, QStringList names)
    : bytes_(std::move(bytes))
    , root_(std::move(root))
    , names_(std::move(names))
{}

AssetBundle::~AssetBundle()
{
    QResource::unregisterResource(reinterpret_cast<const uchar*>(bytes_.constData()), root_);
}

QStringList AssetBundle::AllAssetNames() const
{
    return names_;
}

QString AssetBundle::AssetPath(const QString& name) const
{
    if (!names_.contains(name))
        return QString();
    return QLatin1Char(':') + root_ + QLatin1Char('/') + name;
}
