#pragma once

#include "platform/ui/RecyclingList.h"
#include "services/sound/BGMConfig.h"
#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>

#include <vector>

class SoundBgmItem;
class SoundData;
class Toggle;

// The sound settings: the effects and music switches, the chosen track's name
// and the list of the tracks offered (those not hidden). Every change takes
// effect at once on the sound service and in SoundData; the record is written
// when the dialog goes.
class SoundSettingDialog : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/ui/Toggle.h")
    Q_PROPERTY(Toggle* sfx MEMBER sfx_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(Toggle* bgm MEMBER bgm_ NOTIFY partsChanged FINAL)
    // A text item: the chosen track's name.
    Q_PROPERTY(QQuickItem* selectedBGM MEMBER selectedBGM_ NOTIFY partsChanged FINAL)
    // One track per entry; its item template's root is a SoundBgmItem.
    Q_PROPERTY(RecyclingList* scrollView READ scrollView WRITE setScrollView NOTIFY partsChanged FINAL)

public:
    static constexpr const char* kViewName = "Meridian.SoundSettingDialog";

    using BaseView::BaseView;

    RecyclingList* scrollView() const { return scrollView_; }
    void setScrollView(RecyclingList* list);

    // The tracks offered, as taken when the dialog opened.
    const std::vector<BGMConfig::Item>& DisplayItems() const { return displayItems_; }

    // The argument is ignored: the dialog shows the records in force.
    void OnAdd(const ViewArgumentPtr& argument) override;
    // Writes SoundData, however the dialog goes.
    void OnRemove(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;
    void OnBackPressed() override;

    // Bound to the switches; each acts only when it differs from SoundData.
    Q_INVOKABLE void OnChangeSFX();
    Q_INVOKABLE void OnChangeBGM();

    // Makes `item` the chosen track: label, SoundData and the music.
    void Selected(const BGMConfig::Item& item);
    // An entry's toggle moved: turning on chooses its track, turning off does nothing.
    void OnSelected(SoundBgmItem* item);
    // An entry now shows the track of its index.
    void OnReload(SoundBgmItem* item);

signals:
    void partsChanged();

private:
    static SoundData* Data();
    static bool IsChosen(const BGMConfig::Item& track);
    const BGMConfig::Item* TrackOf(const SoundBgmItem* item) const;
    // Every live entry's toggle shows whether its track is the chosen one.
    void UpdateToggles();

    QPointer<Toggle> sfx_;
    QPointer<Toggle> bgm_;
    QPointer<QQuickItem> selectedBGM_;
    QPointer<RecyclingList> scrollView_;
    std::vector<BGMConfig::Item> displayItems_;
};
