#pragma once
// The figure of AnimatedCounter: counts from the figure shown to a new value over 420 ms
// (ease-out cubic), or jumps there with reduced motion; the placeholder while no value is known.

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantAnimation>

#include <optional>

class CounterAnimator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // An integer, or null/undefined while unknown.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString placeholder READ placeholder WRITE setPlaceholder NOTIFY textChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit CounterAnimator(QObject* parent = nullptr);

    QVariant value() const;
    void setValue(const QVariant& value);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder);
    QString text() const;
    bool running() const { return m_animation.state() == QAbstractAnimation::Running; }

Q_SIGNALS:
    void valueChanged();
    void textChanged();
    void runningChanged();

private:
    void show(std::optional<double> shown);

    std::optional<qint64> m_value;
    std::optional<double> m_shown;
    QString m_placeholder = QStringLiteral("—");
    QVariantAnimation m_animation;
};
