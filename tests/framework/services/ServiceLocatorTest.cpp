/*
 * Checks a service locator's registration, lookup and lifecycle by letting fake services write
 * their calls into one shared trace and comparing it with the expected order. Services made by the
 * fixture stay owned by it and are registered as raw pointers, while a unique_ptr passes ownership
 * to the locator. One concrete class stands behind several keys, so the lookups show that the
 * registered type counts and not the object's class.
 */
#include "framework/services/ServiceLocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tolv::Framework::Services;

class IAudioService : public IService {};
class ISaveService : public IService {};
class IUnusedService : public IService {};

/// Writes "init X" / "destroy X" into a shared trace; may throw or register another service.
class TraceService : public IAudioService, public ISaveService {
public:
    TraceService(std::string n, std::vector<std::string>& t) : name(std::move(n)), trace(t) {}
    // Deletion is traced too, so the trace must outlive the service. A borrowed service adds this
    // entry only when the fixture is torn down, after the test's checks.
    ~TraceService() override { trace.push_back("delete " + name); }
    void OnInit() override {
        // The call is recorded before the throw or the callback, so a failing service still
        // appears in the trace.
        trace.push_back("init " + name);
        if (failInit) {
            throw std::runtime_error("init failed");
        }
        if (registerDuringInit) {
            registerDuringInit();
        }
    }
    void OnDestroy() override {
        trace.push_back("destroy " + name);
        if (failDestroy) {
            throw std::runtime_error("destroy failed");
        }
    }

    std::string name;
    std::vector<std::string>& trace;
    bool failInit = false;
    bool failDestroy = false;
    std::function<void()> registerDuringInit;
};

class Plain : public IService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
};

class ServiceLocatorTests : public ::testing::Test {
protected:
    // The returned pointer stays valid when the vector grows, since only the unique_ptrs move and
    // not the services.
    TraceService* Make(const std::string& name) {
        borrowed.push_back(std::make_unique<TraceService>(name, trace));
        return borrowed.back().get();
    }
    // Members are destroyed in reverse order: the locator goes first, while the borrowed services
    // still exist, and those go before the trace their destructors write to.
    std::vector<std::string> trace;
    std::vector<std::unique_ptr<TraceService>> borrowed;
    ServiceLocator locator;
};

// Serve only as registration keys; the objects registered under them don't derive from them.
struct A {};
struct B {};
struct C {};

TEST_F(ServiceLocatorTests, InitializeInRegistrationOrderDestroyInReverse) {
    // TraceService reaches IService through two separate bases, so a direct conversion to
    // IService* would be ambiguous. The cast picks one path.
    locator.RegisterService(typeid(A), static_cast<IAudioService*>(Make("A")));
    locator.RegisterService(typeid(B), static_cast<IAudioService*>(Make("B")));
    locator.RegisterService(typeid(C), static_cast<IAudioService*>(Make("C")));
    locator.Initialize();
    locator.Destroy();
    EXPECT_EQ(trace, (std::vector<std::string>{"init A", "init B", "init C", "destroy C",
                                               "destroy B", "destroy A"}));
    // A completed Destroy also drops the registrations, so a later lookup reports a missing
    // service.
    EXPECT_TRUE(locator.GetServices().empty());
    EXPECT_THROW(locator.GetService<IAudioService>(), MissingServiceError);
}

TEST_F(ServiceLocatorTests, EachServiceComesBackUnderItsOwnTypeAndNotUnderItsClass) {
    TraceService* audio = Make("audio");
    TraceService* save = Make("save");
    locator.Register<IAudioService>(static_cast<IAudioService*>(audio));
    locator.Register<ISaveService>(static_cast<ISaveService*>(save));
    EXPECT_EQ(locator.GetService<IAudioService>(), static_cast<IAudioService*>(audio));
    EXPECT_EQ(locator.GetService<ISaveService>(), static_cast<ISaveService*>(save));
    try {
        // Both registered objects are TraceServices, but lookup goes by key and doesn't search for
        // an object of a matching class.
        locator.GetService<TraceService>();
        FAIL() << "the concrete class was never registered";
    } catch (const MissingServiceError& e) {
        EXPECT_NE(std::string(e.what()).find("TraceService"), std::string::npos);
    }
    EXPECT_THROW(locator.GetService<IUnusedService>(), MissingServiceError);
}

TEST_F(ServiceLocatorTests, ASecondRegistrationForATypeFailsAndKeepsTheFirst) {
    TraceService* first = Make("first");
    locator.Register<IAudioService>(static_cast<IAudioService*>(first));
    try {
        // The rejected service still belongs to the fixture, so the throw doesn't leak it.
        locator.Register<IAudioService>(static_cast<IAudioService*>(Make("second")));
        FAIL() << "duplicate accepted";
    } catch (const DuplicateServiceError& e) {
        EXPECT_NE(std::string(e.what()).find("IAudioService"), std::string::npos);
    }
    EXPECT_EQ(locator.GetServices().size(), 1u);
    EXPECT_EQ(locator.GetService<IAudioService>(), static_cast<IAudioService*>(first));
}

TEST_F(ServiceLocatorTests, AServiceThatIsNotTheTypeAskedForIsAnInvalidCast) {
    // Plain is an IService but not an IAudioService, so the entry is found and the cast fails. A
    // null entry is a different case: it comes back as null without an error.
    locator.Register<IAudioService>(std::make_unique<Plain>());
    EXPECT_THROW(locator.GetService<IAudioService>(), InvalidServiceCastError);
    locator.Register<ISaveService>(static_cast<IService*>(nullptr));
    EXPECT_EQ(locator.GetService<ISaveService>(), nullptr);
}

TEST_F(ServiceLocatorTests, TheTemplateFormRegistersUnderItsTypeArgument) {
    // The template argument becomes the key here and typeid(A) does not, as the two lookups show.
    locator.RegisterService<ISaveService>(typeid(A), static_cast<ISaveService*>(Make("save")));
    EXPECT_TRUE(locator.HasService<ISaveService>());
    EXPECT_FALSE(locator.HasService<A>());
}

TEST_F(ServiceLocatorTests, AnInitErrorStopsTheWalkAndReachesTheCaller) {
    locator.Register<A>(static_cast<IAudioService*>(Make("A")));
    TraceService* b = Make("B");
    b->failInit = true;
    locator.Register<B>(static_cast<IAudioService*>(b));
    locator.Register<C>(static_cast<IAudioService*>(Make("C")));
    EXPECT_THROW(locator.Initialize(), std::runtime_error);
    // B records its call and then throws. C is never reached, and A isn't destroyed in return.
    EXPECT_EQ(trace, (std::vector<std::string>{"init A", "init B"}));
}

TEST_F(ServiceLocatorTests, ADestroyErrorStopsTheWalkAndKeepsTheServices) {
    locator.Register<A>(static_cast<IAudioService*>(Make("A")));
    TraceService* b = Make("B");
    b->failDestroy = true;
    locator.Register<B>(static_cast<IAudioService*>(b));
    locator.Register<C>(static_cast<IAudioService*>(Make("C")));
    EXPECT_THROW(locator.Destroy(), std::runtime_error);
    // The walk runs backwards: C succeeds, B throws and A gets no call. All three stay registered,
    // including C, whose OnDestroy has already run.
    EXPECT_EQ(trace, (std::vector<std::string>{"destroy C", "destroy B"}));
    EXPECT_EQ(locator.GetServices().size(), 3u);
    EXPECT_TRUE(locator.HasService<A>());
}

TEST_F(ServiceLocatorTests, ARegistrationDuringInitializeEndsTheWalkWithAnError) {
    TraceService* a = Make("A");
    // The callback runs while A is being initialized and adds a third entry to the two registered
    // below. The error comes before B's turn, yet the late entry stays registered without having
    // been initialized.
    a->registerDuringInit = [&] { locator.Register<C>(static_cast<IAudioService*>(Make("late"))); };
    locator.Register<A>(static_cast<IAudioService*>(a));
    locator.Register<B>(static_cast<IAudioService*>(Make("B")));
    EXPECT_THROW(locator.Initialize(), ServicesChangedDuringInitializeError);
    EXPECT_EQ(trace, (std::vector<std::string>{"init A"}));
    EXPECT_EQ(locator.GetServices().size(), 3u);
}

TEST_F(ServiceLocatorTests, OwnedServicesAreDeletedAfterAllDestroyCallsAndTheLocatorCanBeRefilled) {
    locator.Register<A>(
        std::unique_ptr<IService>(static_cast<IAudioService*>(new TraceService("A", trace))));
    locator.Register<B>(
        std::unique_ptr<IService>(static_cast<IAudioService*>(new TraceService("B", trace))));
    locator.Destroy();
    // Both OnDestroy calls finish before the first delete, so the other owned services are still
    // alive while one shuts down. Deletion follows the same reverse order.
    EXPECT_EQ(trace, (std::vector<std::string>{"destroy B", "destroy A", "delete B", "delete A"}));
    locator.Register<A>(static_cast<IAudioService*>(Make("again")));
    EXPECT_EQ(locator.GetServices().size(), 1u);
}

} // namespace
