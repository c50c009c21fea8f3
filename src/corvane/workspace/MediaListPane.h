#pragma once
// MediaListPane: the media list as the content of a pane of the frame's dock farm: the list
// 5 pixels inside the pane, on the theme's background.
#include <QWidget>

#include <memory>

namespace OndixCorvane {

class Corvane;
class MediaListDialog;

class MediaListPane : public QWidget {
public:
    explicit MediaListPane(QWidget* parent = nullptr);
    ~MediaListPane() override;

    void SetCvn(Corvane& session);
    bool Create();
    MediaListDialog& GetList() const { return *m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<MediaListDialog> m_list;
};

} // namespace OndixCorvane
