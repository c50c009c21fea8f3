#pragma once
// An icon whose pictures are made the first time anything asks for them (a pixmap, a size,
// whether it is null) and from then on answers exactly as a QIcon holding those pictures.
// Menus and flyouts hold hundreds of command icons that are drawn only when they open, so the
// program does not render them all as it starts.
#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <memory>
#include <optional>

class DeferredIconEngine : public QIconEngine {
public:
    using MakeIcon = std::function<QIcon()>;
    explicit DeferredIconEngine(MakeIcon make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine* clone() const override;

private:
    // The icon and what makes it, shared by the clones of one engine, so it is made once.
    struct Source {
        MakeIcon make;
        std::optional<QIcon> icon;
    };
    explicit DeferredIconEngine(std::shared_ptr<Source> source) : m_source(std::move(source)) {}
    const QIcon& Icon();

    std::shared_ptr<Source> m_source;
};
