#pragma once

// Shared pieces of the WebSocket client: the callback wrapper through which the client calls its
// owner, and the RFC 6455 opcodes.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace norva {

enum EN_OP_CODE : uint8_t
{
    OP_CONTINUATION = 0,
    OP_TEXT = 1,
    OP_BINARY = 2,
    OP_CLOSE = 8,
    OP_PING = 9,
    OP_PONG = 10,
};

// Calls one fixed member function on a referenced object.
template <class T, class R, class... Args>
class norva_bind_mem_function
{
public:
    norva_bind_mem_function(T& object, R (T::*function)(Args...)) : m_object(object), m_function(function) {}
    R operator()(Args... args) const { return (m_object.*m_function)(std::forward<Args>(args)...); }

private:
    T& m_object;
    R (T::*m_function)(Args...);
};

template <class T, class R, class... Args>
norva_bind_mem_function<T, R, Args...> norva_bind(T& object, R (T::*function)(Args...))
{
    return norva_bind_mem_function<T, R, Args...>(object, function);
}

template <class Signature>
class norva_function_wrap;

// A shared callable; an empty wrapper is skipped by every caller.
template <class R, class... Args>
class norva_function_wrap<R(Args...)>
{
public:
    class FunctionInterface
    {
    public:
        virtual ~FunctionInterface() = default;
        virtual R call(Args... args) = 0;
    };

    template <class Binder>
    class FunctionImpl final : public FunctionInterface
    {
    public:
        explicit FunctionImpl(Binder binder) : m_binder(std::move(binder)) {}
        R call(Args... args) override { return m_binder(std::forward<Args>(args)...); }

    private:
        Binder m_binder;
    };

    norva_function_wrap() = default;

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, norva_function_wrap>>>
    norva_function_wrap(F function)  // NOLINT: implicit by design, like std::function
        : m_holder(std::make_shared<FunctionImpl<F>>(std::move(function)))
    {
        m_pFunction = m_holder.get();
    }

    bool empty() const { return m_holder == nullptr; }
    explicit operator bool() const { return !empty(); }
    R operator()(Args... args) const { return m_pFunction->call(std::forward<Args>(args)...); }

private:
    FunctionInterface* m_pFunction = nullptr;
    std::shared_ptr<FunctionInterface> m_holder;
};

}  // namespace norva
