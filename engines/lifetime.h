#pragma once
// The initialised state of an engine.
//
// An engine is initialised on behalf of a program instance and terminated by it. Every
// successful initialisation counts one user; terminating releases one, and the engine stops
// when the last user has gone. Terminating an engine that nobody initialised changes nothing
// and answers FALSE, so a caller that terminates after a failed initialisation is harmless.
// Engines are called from the user-interface thread only.

#include "platform/win/wintypes.h"

namespace engines {

struct LifetimeState {
    int users = 0;                // initialisations not yet matched by a termination
    HINSTANCE instance = nullptr; // the instance that started the engine; null while stopped
    bool Running() const { return users > 0; }
};

// What an initialisation or a termination did.
enum class LifetimeStep {
    Refused, // nothing changed: a null instance, or a termination with no user left
    Counted, // one user more or less; the engine keeps running
    Started, // the first user: the engine starts now
    Stopped, // the last user left: the engine stops now
};

class Lifetime {
public:
    // Counts one more user of the engine. A null instance is refused.
    LifetimeStep Enter(HINSTANCE instance) {
        if (!instance)
            return LifetimeStep::Refused;
        if (state_.users++ > 0)
            return LifetimeStep::Counted;
        state_.instance = instance;
        return LifetimeStep::Started;
    }

    // Releases one user; refused when there is none.
    LifetimeStep Leave() {
        if (state_.users == 0)
            return LifetimeStep::Refused;
        if (--state_.users > 0)
            return LifetimeStep::Counted;
        state_.instance = nullptr;
        return LifetimeStep::Stopped;
    }

    const LifetimeState& State() const { return state_; }
    bool Running() const { return state_.Running(); }

private:
    LifetimeState state_;
};

// The one lifetime of the engine whose ordinals are Tag, with the initialisation and
// termination entries of an engine that has nothing more to start or stop:
//     engines::Export<Ordinal::Initialise>(&engines::EngineLifetime<Ordinal>::Initialise)
template <typename Tag>
struct EngineLifetime {
    static Lifetime& Instance() {
        static Lifetime lifetime;
        return lifetime;
    }
    static BOOL Initialise(HINSTANCE instance) { return Instance().Enter(instance) != LifetimeStep::Refused; }
    static BOOL Terminate(HINSTANCE) { return Instance().Leave() != LifetimeStep::Refused; }
};

} // namespace engines
