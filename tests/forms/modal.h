// Helpers for window tests: answering a modal dialog that a click or a rule is
// about to open, and finding a button by its caption.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kestrum::test {

// The button of `w` whose caption is `text`, or nullptr.
inline QAbstractButton* ButtonNamed(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

// Arms a timer that waits for the next modal dialog and runs `answer` on it
// once. Call it before the action that opens the dialog. A dialog that never
// comes fails the test after `timeoutMs`; one that the answer left open (an
// assertion inside it failed, a click missed) is failed and hidden a few
// seconds later, so that a broken test never hangs the suite.
inline void WhenModal(std::function<void(QWidget*)> answer, QWidget* notThis = nullptr,
                      int timeoutMs = 5000) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, deadline, notThis] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible() && w != notThis) {
            timer->stop();
            timer->deleteLater();
            answer(w);
            QPointer<QWidget> left(w);
            QTimer::singleShot(3000, [left] {
                if (left && left->isVisible() && QApplication::activeModalWidget() == left) {
                    ADD_FAILURE() << "the answer left the dialog open";
                    left->hide();
                }
            });
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog came";
        }
    });
    timer->start();
}

// Answers the next modal dialog by clicking its button with caption `text`.
inline void ClickWhenModal(const QString& text, QWidget* notThis = nullptr) {
    WhenModal(
        [text](QWidget* w) {
            QAbstractButton* b = ButtonNamed(w, text);
            if (!b) {
                ADD_FAILURE() << "the dialog has no button " << text.toStdString();
                w->hide();
                return;
            }
            b->click();
        },
        notThis);
}

} // namespace kestrum::test
