#include "jigsaw/config/MaskReadAhead.h"

#include "framework/runner/Runner.h"
#include "jigsaw/config/MaskPictures.h"
#include "jigsaw/config/MaterialConfig.h"

#include <QString>

#include <algorithm>
#include <atomic>

// Each worker writes only its own picture; the main thread reads them once
// `pending` is back at zero.
struct MaskReadAhead::Reads {
    // Counts a read as ended once its action is gone, whether it ran or was
    // never started (a runner without a free slot or a queue drops it).
    struct End {
        explicit End(std::shared_ptr<Reads> of)
            : reads(std::move(of))
        {}
        End(const End&) = delete;
        End& operator=(const End&) = delete;
        ~End() { --reads->pending; }

        const std::shared_ptr<Reads> reads;
    };

    std::vector<QString> uris;
    std::vector<std::shared_ptr<const TextureImage>> pictures;
    std::atomic<int> pending = 0;
};

MaskReadAhead::MaskReadAhead(const std::vector<const MaterialConfig*>& materials)
    : reads_(std::make_shared<Reads>())
{
    std::vector<QString>& uris = reads_->uris;
    for (const MaterialConfig* material : materials) {
        if (!material || !material->MaskUnread())
            continue;
        materials_.push_back(material);
        if (!MaskPictures::Holds(material->mask) && std::find(uris.begin(), uris.end(), material->mask) == uris.end())
            uris.push_back(material->mask);
    }
    reads_->pictures.resize(uris.size());
    reads_->pending = int(uris.size());
    for (std::size_t i = 0; i < uris.size(); ++i) {
        auto end = std::make_shared<const Reads::End>(reads_);
        Runner::RunAsync(
            [end, i, path = MaskPictures::PathOf(uris[i])] { end->reads->pictures[i] = MaskPictures::Load(path); });
    }
}

Routine MaskReadAhead::Finish() const
{
    const std::shared_ptr<Reads> reads = reads_;
    const std::vector<const MaterialConfig*> materials = materials_;
    const WaitUntil read([reads] { return reads->pending.load() == 0; });
    co_await read;
    for (std::size_t i = 0; i < reads->uris.size(); ++i)
        MaskPictures::Share(reads->uris[i], reads->pictures[i]);
    // Made while the pictures are still held here, so each material takes the shared one.
    for (const MaterialConfig* material : materials)
        material->Material();
}
