#pragma once

#include <cassert>
#include <cstdint>
#include <memory>

// The engine's growable array. Capacity grows to
// max(capacity + capacity / 10 + 10, n), so an array that starts empty and
// grows by Add has capacities 10, 21, 33, 46, ... Storage always holds
// `capacity` default-constructed elements; elements are copied by
// assignment. Copies are deep.
template <typename T>
class Array {
public:
    explicit Array(std::uint32_t initialSize = 0, int fill = 0)
    {
        if (fill != 0)
            SetSize(initialSize);
        else
            Reserve(initialSize);
    }
    Array(const Array& other) { CopyFrom(other); }
    Array& operator=(const Array& other)
    {
        if (this != &other) {
            m_data.reset();
            m_count = 0;
            m_capacity = 0;
            CopyFrom(other);
        }
        return *this;
    }
    virtual ~Array() = default;

    // Always reallocates, to at least n elements.
    void Reserve(std::uint32_t n)
    {
        std::uint32_t grown = m_capacity + m_capacity / 10 + 10;
        std::uint32_t newCapacity = grown > n ? grown : n;
        std::unique_ptr<T[]> newData = std::make_unique<T[]>(newCapacity);
        assert(newData && "new_data");
        for (std::uint32_t i = 0; i < m_count; ++i)
            newData[i] = m_data[i];
        m_data = std::move(newData);
        m_capacity = newCapacity;
    }
    // Shrinking keeps the storage and the elements beyond the new count.
    void SetSize(std::uint32_t n)
    {
        if (n > m_capacity)
            Reserve(n);
        m_count = n;
    }
    void Add(const T& x)
    {
        if (m_count < m_capacity) {
            m_data[m_count++] = x;
            return;
        }
        // x may be an element of this array: copy it before Reserve frees
        // the storage it lives in.
        const T copy = x;
        SetSize(m_count + 1);
        m_data[m_count - 1] = copy;
    }

    T& operator[](std::uint32_t i) { return m_data[i]; }
    const T& operator[](std::uint32_t i) const { return m_data[i]; }
    T* GetData() { return m_data.get(); }
    const T* GetData() const { return m_data.get(); }
    std::uint32_t GetSize() const { return m_count; }
    std::uint32_t GetCapacity() const { return m_capacity; }

private:
    void CopyFrom(const Array& other)
    {
        if (other.m_capacity == 0)
            return;
        m_data = std::make_unique<T[]>(other.m_capacity);
        m_capacity = other.m_capacity;
        m_count = other.m_count;
        for (std::uint32_t i = 0; i < m_count; ++i)
            m_data[i] = other.m_data[i];
    }

    std::unique_ptr<T[]> m_data;
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;
};
