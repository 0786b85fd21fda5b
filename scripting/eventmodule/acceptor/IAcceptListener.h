#pragma once

namespace Tessaro::EventModule {
class AbstractEventModule;
}

namespace Tessaro::EventModule::Acceptor {

// Components on the other party's object that want to hear of an accepted event.
class IAcceptListenerBase {
public:
    virtual ~IAcceptListenerBase() = default;
    virtual void onEventAccept(AbstractEventModule& eventModule) = 0;
};

// The same, for listeners that know the module's type.
template <class T>
class IAcceptListener {
public:
    virtual ~IAcceptListener() = default;
    virtual void onEventAccept(T& eventModule) = 0;
};

} // namespace Tessaro::EventModule::Acceptor
