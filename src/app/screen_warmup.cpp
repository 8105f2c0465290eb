#include "app/screen_warmup.h"

#include <QQmlComponent>
#include <QQmlEngine>

ScreenWarmup::ScreenWarmup(QQmlEngine& engine) : m_engine(engine) {}

ScreenWarmup::~ScreenWarmup() = default;

void ScreenWarmup::warm(const QList<QUrl>& urls)
{
    QList<QUrl> asked = warming();
    for (const QUrl& url : urls) {
        if (url.isEmpty() || asked.contains(url))
            continue;
        asked << url;
        m_components.push_back(std::make_unique<QQmlComponent>(&m_engine, url, QQmlComponent::Asynchronous));
    }
}

void ScreenWarmup::release()
{
    m_components.clear();
}

QList<QUrl> ScreenWarmup::warming() const
{
    QList<QUrl> urls;
    for (const auto& component : m_components)
        urls << component->url();
    return urls;
}
