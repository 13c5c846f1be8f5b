// Records: creation, destruction, extents and class, and the record
// routines of the host array library.
#include "records.hpp"

#include "ka/elemtypes.hpp"

#include <cstring>
#include <new>
#include <stdexcept>

namespace kastandin {

namespace {
// What inline extents hold while they are opaque.
constexpr std::uint64_t kPoison = 0xDEADBEEFDEADBEEFull;

bool isNumericClass(kaClassID cls) noexcept { return cls == kaDOUBLE_CLASS || cls == kaSINGLE_CLASS || isIntegerClass(cls); }

RecordState& stateOf(const kaArray_tag* a) { return *a->state; }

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

kaArray_tag* newRecord(kaClassID cls, const std::vector<std::uint64_t>& dims) {
    auto state = std::make_unique<RecordState>();
    state->dims = dims;
    state->cls = cls;
    auto a = std::make_unique<kaArray_tag>();
    a->classId = cls;
    a->flags = isNumericClass(cls) ? kaFlagNumeric : 0;
    a->hostReserved0 = nullptr;
    a->hostReserved1 = nullptr;
    a->data = nullptr;
    a->ext.heap.ptr = state->dims.empty() ? nullptr : state->dims.data();
    a->ext.heap.count = state->dims.size();
    a->state = state.release();
    return a.release();
}
}  // namespace

Buffer::Buffer(std::size_t bytes) : size_(bytes == 0 ? kAlignment : bytes) {
    bytes_ = allocateBlock(size_);
}

Buffer::~Buffer() { releaseBlock(bytes_, size_); }

std::optional<std::uint64_t> checkedNumel(const std::vector<std::uint64_t>& dims) noexcept {
    std::uint64_t n = 1;
    for (std::uint64_t d : dims) {
        if (__builtin_mul_overflow(n, d, &n)) return std::nullopt;
    }
    return n;
}

kaArray_tag* makeRecord(kaClassID cls, const std::vector<std::uint64_t>& dims, kaComplexity cplx,
                        std::size_t misalign, bool zero) {
    const std::size_t esize = elementSize(cls);
    const auto n = checkedNumel(dims);
    std::uint64_t bytes = 0;
    if (esize == 0 || !n || __builtin_add_overflow(*n, misalign, &bytes) ||
        __builtin_mul_overflow(bytes, esize, &bytes) || bytes > (std::uint64_t{1} << 46))
        return nullptr;
    try {
        auto storage = std::make_shared<Buffer>(static_cast<std::size_t>(bytes));
        if (zero) std::memset(storage->bytes(), 0, bytes);
        kaArray_tag* a = newRecord(cls, dims);
        if (cplx == kaCOMPLEX && isNumericClass(cls)) a->flags |= kaFlagComplexPart;
        a->data = storage->bytes() + misalign * esize;
        a->state->storage = std::move(storage);
        noteCreated();
        return a;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

kaArray_tag* copyRecord(const kaArray_tag* a, bool share) {
    const RecordState& src = stateOf(a);
    if (src.strings) {
        std::vector<std::optional<std::u16string>> elems;
        for (std::size_t i = 0; i < src.strings->numElements(); ++i) {
            const auto e = src.strings->element(i);
            elems.push_back(e.missing ? std::nullopt : std::optional(std::u16string(e.data, e.length)));
        }
        return newString(src.dims, std::move(elems));
    }
    kaArray_tag* c = nullptr;
    if (share) {
        c = newRecord(src.cls, src.dims);
        c->state->storage = src.storage;
        c->data = a->data;
        noteCreated();
    } else {
        c = makeRecord(src.cls, src.dims, kaREAL, 0, false);
        if (!c) return nullptr;
        std::memcpy(c->data, a->data, numel(a) * elementSize(src.cls));
    }
    c->flags = a->flags & (kaFlagNumeric | kaFlagComplexPart);
    return c;
}

void destroyRecord(kaArray_tag* a) noexcept {
    noteDestroyed(a->state->converted);
    delete a->state;
    delete a;
}

// ---- builders ---------------------------------------------------------------------

kaArray_tag* newArray(kaClassID cls, const std::vector<std::uint64_t>& dims, kaComplexity cplx,
                      std::size_t misalignElements) {
    kaArray_tag* a = makeRecord(cls, dims, cplx, misalignElements, true);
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
    if (checkedNumel(dims) != elems.size()) throw std::invalid_argument("newString: element count differs from dims");
    kaArray_tag* a = newRecord(kaSTRING_CLASS, dims);
    a->state->strings.emplace(dims, std::move(elems));
    noteCreated();
    return a;
}

void destroy(kaArray_tag* a) noexcept { matrix::detail::kaDestroy_deleter{}(a); }

void makeOpaque(kaArray_tag* a) {
    a->flags |= kaFlagOpaqueDims;
    a->state->opaqueOnce = std::make_unique<std::once_flag>();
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

std::uint64_t numel(const kaArray_tag* a) { return checkedNumel(a->state->dims).value_or(0); }

std::vector<std::uint64_t> dimsOf(const kaArray_tag* a) { return a->state->dims; }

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

void kaArray_tag::_complete_opaque_dimensions() const {
    std::call_once(*state->opaqueOnce, [this] { kastandin::publishExtents(this); });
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
    kaArray_tag* a = kastandin::makeRecord(cls, std::vector<std::uint64_t>(dims, dims + ndims), cplx, 0, false);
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
