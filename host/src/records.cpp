// Records: creation, destruction, extents and class, and the record
// routines of the host array library.
#include "records.hpp"

#include "ka/elemtypes.hpp"

#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace kastandin {

namespace {
// What inline extents hold while they are opaque.
constexpr std::uint64_t kPoison = 0xDEADBEEFDEADBEEFull;
constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 46;

// Writes the true extents into the record's public fields.
void publishExtents(const kaArray_tag* a) noexcept {
    const RecordState& s = stateOf(a);
    if (a->flags & kaFlagInlineExtents) {
        a->ext.inl[0] = s.dims[0];
        a->ext.inl[1] = s.dims[1];
    } else {
        a->ext.heap.ptr = const_cast<std::uint64_t*>(s.dims.data());
    }
}

void freeState(RecordState* s) noexcept {
    if (s->block) releaseBlock(s->block, s->blockBytes);
    s->~RecordState();
    ::operator delete(static_cast<void*>(s));
}

// One allocation: the state, then (aligned) `inlineBytes` of elements.
// Returns the state with its record filled in for class cls, the elements
// (when inlineBytes is not 0) at `inlineData`. Throws std::bad_alloc.
RecordState* newState(kaClassID cls, const std::uint64_t* dims, std::size_t ndims, std::uint64_t count,
                      std::size_t inlineBytes, std::byte*& inlineData) {
    const std::size_t room = inlineBytes == 0 ? 0 : inlineBytes + kBlockAlignment - 1;
    static_assert(std::is_nothrow_default_constructible_v<RecordState>);
    RecordState* s = new (::operator new(sizeof(RecordState) + room)) RecordState;
    try {
        s->dims.assign(dims, ndims);
    } catch (...) {
        freeState(s);
        throw;
    }
    const auto after = reinterpret_cast<std::uintptr_t>(s + 1);
    inlineData = reinterpret_cast<std::byte*>(s + 1) + (kBlockAlignment - after % kBlockAlignment) % kBlockAlignment;
    s->cls = cls;
    s->count = count;
    kaArray_tag& a = s->record;
    a.classId = cls;
    a.flags = classFlags(cls);
    a.hostReserved0 = nullptr;
    a.hostReserved1 = nullptr;
    a.data = nullptr;
    a.ext.heap.ptr = ndims == 0 ? nullptr : s->dims.data();
    a.ext.heap.count = ndims;
    a.state = s;
    return s;
}

// Drops one user of a state's elements; the last one frees it.
void releaseStorage(RecordState* s) noexcept {
    if (s->storageUsers.fetch_sub(1, std::memory_order_acq_rel) == 1) freeState(s);
}
}  // namespace

std::optional<std::uint64_t> checkedNumel(const std::uint64_t* dims, std::size_t ndims) noexcept {
    std::uint64_t n = 1;
    for (std::size_t k = 0; k < ndims; ++k) {
        if (__builtin_mul_overflow(n, dims[k], &n)) return std::nullopt;
    }
    return n;
}

kaArray_tag* makeRecord(kaClassID cls, const std::uint64_t* dims, std::size_t ndims, kaComplexity cplx,
                        std::size_t misalign, bool zero) {
    const std::size_t esize = elementSize(cls);
    const auto n = checkedNumel(dims, ndims);
    std::uint64_t bytes = 0;
    if (esize == 0 || !n || __builtin_add_overflow(*n, misalign, &bytes) ||
        __builtin_mul_overflow(bytes, esize, &bytes) || bytes > kMaxBytes)
        return nullptr;
    // A block is never empty, so that the data pointer is never null.
    const std::size_t storage = bytes == 0 ? kBlockAlignment : static_cast<std::size_t>(bytes);
    // Large elements get a block of their own, from the pool; small ones
    // share the record's allocation.
    const bool ownBlock = storage >= kPooledFromBytes;
    RecordState* s = nullptr;
    try {
        std::byte* elements = nullptr;
        s = newState(cls, dims, ndims, *n, ownBlock ? 0 : storage, elements);
        if (ownBlock) {
            s->block = allocateBlock(storage);
            s->blockBytes = storage;
            elements = s->block;
        }
        if (zero) std::memset(elements, 0, bytes);
        kaArray_tag& a = s->record;
        if (cplx == kaCOMPLEX && a.flags == kaFlagNumeric) a.flags |= kaFlagComplexPart;
        a.data = elements + misalign * esize;
    } catch (const std::bad_alloc&) {
        if (s) freeState(s);
        return nullptr;
    }
    noteCreated();
    return &s->record;
}

kaArray_tag* copyRecord(const kaArray_tag* a, bool share) {
    const RecordState& src = stateOf(a);
    if (src.strings) {
        std::vector<std::optional<std::u16string>> elems;
        for (std::size_t i = 0; i < src.strings->numElements(); ++i) {
            const auto e = src.strings->element(i);
            elems.push_back(e.missing ? std::nullopt : std::optional(std::u16string(e.data, e.length)));
        }
        return newString(std::vector<std::uint64_t>(src.dims.begin(), src.dims.end()), std::move(elems));
    }
    kaArray_tag* c = nullptr;
    if (share) {
        std::byte* unused = nullptr;
        RecordState* s = nullptr;
        try {
            s = newState(src.cls, src.dims.data(), src.dims.size(), src.count, 0, unused);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        s->storageOwner = src.storageOwner;
        s->storageOwner->storageUsers.fetch_add(1, std::memory_order_relaxed);
        c = &s->record;
        c->data = a->data;
        noteCreated();
    } else {
        c = makeRecord(src.cls, src.dims.data(), src.dims.size(), kaREAL, 0, false);
        if (!c) return nullptr;
        std::memcpy(c->data, a->data, src.count * elementSize(src.cls));
    }
    c->flags = a->flags & (kaFlagNumeric | kaFlagComplexPart);
    return c;
}

void destroyRecord(kaArray_tag* a) noexcept {
    RecordState* s = a->state;
    noteDestroyed(s->converted);
    if (s->storageOwner != s) releaseStorage(s->storageOwner);
    releaseStorage(s);
}

// ---- builders ---------------------------------------------------------------------

kaArray_tag* newArray(kaClassID cls, const std::vector<std::uint64_t>& dims, kaComplexity cplx,
                      std::size_t misalignElements) {
    kaArray_tag* a = makeRecord(cls, dims.data(), dims.size(), cplx, misalignElements, true);
    if (!a) throw std::bad_alloc();
    return a;
}

kaArray_tag* newChar(const std::u16string& units, std::uint64_t rows, std::uint64_t cols) {
    if (units.size() != rows * cols) throw std::invalid_argument("newChar: units do not fill rows x cols");
    kaArray_tag* a = newArray(kaCHAR_CLASS, {rows, cols});
    if (!units.empty()) std::memcpy(a->data, units.data(), units.size() * sizeof(char16_t));
    return a;
}

kaArray_tag* newCharRow(const std::u16string& units) { return newChar(units, 1, units.size()); }

kaArray_tag* newString(const std::vector<std::uint64_t>& dims, std::vector<std::optional<std::u16string>> elems) {
    const auto n = checkedNumel(dims.data(), dims.size());
    if (n != elems.size()) throw std::invalid_argument("newString: element count differs from dims");
    std::byte* unused = nullptr;
    RecordState* s = newState(kaSTRING_CLASS, dims.data(), dims.size(), *n, 0, unused);
    try {
        s->strings = std::make_unique<Tarnwick::String::StringArray>(dims, std::move(elems));
    } catch (...) {
        freeState(s);
        throw;
    }
    noteCreated();
    return &s->record;
}

void destroy(kaArray_tag* a) noexcept { matrix::detail::kaDestroy_deleter{}(a); }

void makeOpaque(kaArray_tag* a) {
    a->flags |= kaFlagOpaqueDims;
    a->state->opaque.store(1, std::memory_order_release);
    if (a->flags & kaFlagInlineExtents) {
        a->ext.inl[0] = a->ext.inl[1] = kPoison;
    } else {
        a->ext.heap.ptr = nullptr;
    }
}

void makeInline(kaArray_tag* a) {
    if (a->state->dims.size() != 2) throw std::invalid_argument("makeInline: the record is not two-dimensional");
    a->flags |= kaFlagInlineExtents;
    if (a->flags & kaFlagOpaqueDims) {
        a->ext.inl[0] = a->ext.inl[1] = kPoison;
    } else {
        publishExtents(a);
    }
}

void disguiseClass(kaArray_tag* a) { a->classId = 20 + a->state->cls; }

void setFlags(kaArray_tag* a, std::uint32_t set, std::uint32_t clear) { a->flags = (a->flags | set) & ~clear; }

std::uint64_t numel(const kaArray_tag* a) { return a->state->count; }

std::vector<std::uint64_t> dimsOf(const kaArray_tag* a) {
    const Extents& d = extentsOf(a);
    return std::vector<std::uint64_t>(d.begin(), d.end());
}

kaClassID classOf(const kaArray_tag* a) { return a->state->cls; }

std::string className(kaClassID cls) {
    switch (cls) {
        case kaDOUBLE_CLASS: return "double";
        case kaSINGLE_CLASS: return "single";
        case kaLOGICAL_CLASS: return "logical";
        case kaCHAR_CLASS: return "char";
        case kaSTRING_CLASS: return "string";
        case kaINT8_CLASS: return "int8";
        case kaUINT8_CLASS: return "uint8";
        case kaINT16_CLASS: return "int16";
        case kaUINT16_CLASS: return "uint16";
        case kaINT32_CLASS: return "int32";
        case kaUINT32_CLASS: return "uint32";
        case kaINT64_CLASS: return "int64";
        case kaUINT64_CLASS: return "uint64";
        default: return "unknown";
    }
}

std::size_t elementSize(kaClassID cls) {
    switch (cls) {
        case kaLOGICAL_CLASS:
        case kaINT8_CLASS:
        case kaUINT8_CLASS: return 1;
        case kaCHAR_CLASS:
        case kaINT16_CLASS:
        case kaUINT16_CLASS: return 2;
        case kaSINGLE_CLASS:
        case kaINT32_CLASS:
        case kaUINT32_CLASS: return 4;
        case kaDOUBLE_CLASS:
        case kaINT64_CLASS:
        case kaUINT64_CLASS: return 8;
        default: return 0;
    }
}

}  // namespace kastandin

// ---- the record's members ---------------------------------------------------------

// The first caller publishes the extents; callers meanwhile wait for it.
void kaArray_tag::_complete_opaque_dimensions() const {
    std::atomic<std::uint8_t>& pending = state->opaque;
    std::uint8_t seen = pending.load(std::memory_order_acquire);
    if (seen == 0) return;
    if (seen == 1 && pending.compare_exchange_strong(seen, 2, std::memory_order_acquire)) {
        kastandin::publishExtents(this);
        pending.store(0, std::memory_order_release);
        pending.notify_all();
        return;
    }
    for (; seen != 0; seen = pending.load(std::memory_order_acquire)) pending.wait(seen, std::memory_order_acquire);
}

kaClassID kaArray_tag::_get_class_id_non_trivial() const { return state->cls; }

// ---- the host array library ---------------------------------------------------------

namespace matrix::detail {

void kaDestroy_deleter::operator()(kaArray_tag* a) const noexcept {
    if (!a) return;
    kastandin::noteDeleterCall();
    kastandin::destroyRecord(a);
}

kaArray_tag* create_uninitnumeric(std::size_t ndims, const std::uint64_t* dims, kaClassID cls, kaComplexity cplx,
                                  int, void*) {
    if (kastandin::allocationFails()) return nullptr;
    kaArray_tag* a = kastandin::makeRecord(cls, dims, ndims, cplx, 0, false);
    const int fill = kastandin::fillSentinel();
    if (a && fill >= 0) std::memset(a->data, fill, kastandin::numel(a) * kastandin::elementSize(cls));
    return a;
}

kaArray_tag* shared_copy(const kaArray_tag* a) {
    if (!a) return nullptr;
    if (kastandin::allocationFails()) return nullptr;
    return kastandin::copyRecord(a, (a->flags & kaFlagStorageReusable) != 0);
}

namespace noninlined::ka_array_api {
bool kaIsScalar(const kaArray_tag* a) { return kastandin::numel(a) == 1; }
const std::uint8_t* kaGetLogicals(const kaArray_tag* a) { return static_cast<const std::uint8_t*>(a->data); }
}  // namespace noninlined::ka_array_api

}  // namespace matrix::detail

void intrusive_ptr_add_ref(kaArray_tag* a) { a->state->refs.fetch_add(1, std::memory_order_relaxed); }

void intrusive_ptr_release(kaArray_tag* a) {
    if (a->state->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) kastandin::destroyRecord(a);
}
