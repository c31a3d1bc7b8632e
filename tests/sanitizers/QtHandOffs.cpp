// Preloaded into the programs run under ThreadSanitizer (scripts/test-sanitized.sh tsan), with ForkingClone. Qt is
// not instrumented: the locks and atomics by which it hands a functor to another thread are invisible to the
// sanitizer, which would report what the functor captured, and the functor itself, as raced. Our code reaches
// those hand-offs through a few functions of Qt Core; this library stands before each one and tells the sanitizer
// of the order Qt gives: what a thread did before it posted is seen by the functor's run on the receiving thread.
//   QMetaObject::invokeMethod and QTimer::singleShot with a functor: the post, then its run (and for a blocking
//   call, the run, then the return to the caller).
//   A signal connected to a functor or member function: each emission, then each run of that connection's slot.
//   QThreadPool::start and tryStart with a function: the start, then the run on the pool's thread.
//   QObject::deleteLater: the request, then the destructor on the object's thread.
// Nothing else is ordered: a race of ours through the event loop (a plain thread writing what a posted functor
// reads, with no hand-off between them) is still reported, as tests/sanitizers/PlantedFaults.cpp checks.
// Built plain and linked to nothing: every process started under the run loads it, most of them without Qt.

#include <QtCore/qcoreevent.h>
#include <QtCore/qobject.h>
#include <QtCore/qthreadpool.h>
#include <QtCore/qtimer.h>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <utility>

extern "C" void __tsan_acquire(void* address) __attribute__((weak));
extern "C" void __tsan_release(void* address) __attribute__((weak));

namespace {

void released(const void* address)
{
    if (__tsan_release) __tsan_release(const_cast<void*>(address));
}

void acquired(const void* address)
{
    if (__tsan_acquire) __tsan_acquire(const_cast<void*>(address));
}

template <typename Function> Function next(const char* mangled)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, mangled));
}

// A slot object that runs another after acquiring the order released at `key`: the slot object itself for a post,
// the sender for a connection (released at each emission).
class HandedOver : public QtPrivate::QSlotObjectBase {
public:
    HandedOver(QtPrivate::QSlotObjectBase* inner, const void* key) : QSlotObjectBase(&run), m_inner(inner), m_key(key)
    {
        if (!m_key) m_key = this;
        released(m_key);
    }

private:
    static void run(int which, QSlotObjectBase* self, QObject* receiver, void** arguments, bool* result)
    {
        auto* that = static_cast<HandedOver*>(self);
        acquired(that->m_key);
        switch (which) {
        case Destroy:
            that->m_inner->destroyIfLastRef();
            delete that;
            break;
        case Call:
            that->m_inner->call(receiver, arguments);
            // A post runs once: what the run did is seen where the slot object is destroyed, which may be the
            // posting thread (a blocking call waits for the run inside Qt).
            if (that->m_key == that) released(that);
            break;
        case Compare: *result = that->m_inner->compare(arguments); break;
        default: break;
        }
    }

    QtPrivate::QSlotObjectBase* m_inner;
    const void* m_key;
};

}  // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* ret)
{
    using Real = bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*);
    static const auto real =
        next<Real>("_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    if (!slot) return real(object, slot, type, ret);
    auto* handedOver = new HandedOver(slot, nullptr);
    const void* key = handedOver;
    const bool done = real(object, handedOver, type, ret);
    // A blocking call returns once the run has ended: what it did is seen here. (The slot object may be gone: only
    // its address is used.)
    if (type == Qt::BlockingQueuedConnection) acquired(key);
    return done;
}

void QTimer::singleShotImpl(int msec, Qt::TimerType timerType, const QObject* receiver,
                            QtPrivate::QSlotObjectBase* slotObj)
{
    using Real = void (*)(int, Qt::TimerType, const QObject*, QtPrivate::QSlotObjectBase*);
    static const auto real =
        next<Real>("_ZN6QTimer14singleShotImplEiN2Qt9TimerTypeEPK7QObjectPN9QtPrivate15QSlotObjectBaseE");
    real(msec, timerType, receiver, slotObj ? new HandedOver(slotObj, nullptr) : slotObj);
}

QMetaObject::Connection QObject::connectImpl(const QObject* sender, void** signal, const QObject* receiver,
                                             void** slotPtr, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                             const int* types, const QMetaObject* senderMetaObject)
{
    using Real =
        QMetaObject::Connection (*)(const QObject*, void**, const QObject*, void**, QtPrivate::QSlotObjectBase*,
                                    Qt::ConnectionType, const int*, const QMetaObject*);
    static const auto real = next<Real>("_ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14"
                                        "ConnectionTypeEPKiPK11QMetaObject");
    return real(sender, signal, receiver, slotPtr, slot ? new HandedOver(slot, sender) : slot, type, types,
                senderMetaObject);
}

void QMetaObject::activate(QObject* sender, const QMetaObject* metaObject, int localSignalIndex, void** argv)
{
    using Real = void (*)(QObject*, const QMetaObject*, int, void**);
    static const auto real = next<Real>("_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    released(sender);
    real(sender, metaObject, localSignalIndex, argv);
}

void QMetaObject::activate(QObject* sender, int signalIndex, void** argv)
{
    using Real = void (*)(QObject*, int, void**);
    static const auto real = next<Real>("_ZN11QMetaObject8activateEP7QObjectiPPv");
    released(sender);
    real(sender, signalIndex, argv);
}

void QMetaObject::activate(QObject* sender, int signalOffset, int localSignalIndex, void** argv)
{
    using Real = void (*)(QObject*, int, int, void**);
    static const auto real = next<Real>("_ZN11QMetaObject8activateEP7QObjectiiPPv");
    released(sender);
    real(sender, signalOffset, localSignalIndex, argv);
}

// A deferred deletion: what the thread that asked for it did before is seen by the destructor, run from the
// object's event() on its own thread (our classes' vtables reach QObject::event through this definition).
void QObject::deleteLater()
{
    using Real = void (*)(QObject*);
    static const auto real = next<Real>("_ZN7QObject11deleteLaterEv");
    released(this);
    real(this);
}

bool QObject::event(QEvent* event)
{
    using Real = bool (*)(QObject*, QEvent*);
    static const auto real = next<Real>("_ZN7QObject5eventEP6QEvent");
    if (event->type() == QEvent::DeferredDelete) acquired(this);
    return real(this, event);
}

namespace {
// The function as the pool will run it: after the order released when it was started.
std::function<void()> handedOver(std::function<void()> function)
{
    auto key = std::make_shared<std::function<void()>>(std::move(function));
    std::function<void()> run = [key] {
        acquired(key.get());
        (*key)();
    };
    released(key.get());  // after every allocation of the hand-off itself
    return run;
}
}  // namespace

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    using Real = void (*)(QThreadPool*, std::function<void()>, int);
    static const auto real = next<Real>("_ZN11QThreadPool5startESt8functionIFvvEEi");
    real(this, handedOver(std::move(functionToRun)), priority);
}

bool QThreadPool::tryStart(std::function<void()> functionToRun)
{
    using Real = bool (*)(QThreadPool*, std::function<void()>);
    static const auto real = next<Real>("_ZN11QThreadPool8tryStartESt8functionIFvvEE");
    return real(this, handedOver(std::move(functionToRun)));
}
