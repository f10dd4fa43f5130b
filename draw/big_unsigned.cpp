// Arbitrary-size unsigned arithmetic on 32-bit limbs for the decimal reader's exact conversion.
#include "draw/big_unsigned.h"

#include <bit>

#include "common/invariant.h"

namespace draw {

// Limbs are stored lowest first, and zero is the empty vector: for example 2^32 + 5 becomes {5,
// 1}.
BigUnsigned::BigUnsigned(uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<uint32_t>(value));
        value >>= 32;
    }
}

// Relies on Trim keeping the top limb nonzero: {5, 1} gives 1 × 32 + bit_width(1) = 33.
uint64_t BigUnsigned::BitLength() const {
    if (limbs_.empty()) {
        return 0;
    }
    return (limbs_.size() - 1) * 32 + std::bit_width(limbs_.back());
}

// Builds the value from the top limb down, each step shifting the earlier limbs 32 bits higher.
uint64_t BigUnsigned::ToUint64() const {
    CHECK_INVARIANT(limbs_.size() <= 2, "big number: %d limbs do not fit 64 bits",
                    static_cast<int>(limbs_.size()));
    uint64_t value = 0;
    for (size_t index = limbs_.size(); index-- > 0;) {
        value = (value << 32) | limbs_[index];
    }
    return value;
}

// The product cannot overflow: (2^32 − 1)^2 + (2^32 − 1) < 2^64. On zero the loop does nothing and
// a nonzero addend becomes the only limb; Trim drops the limbs a zero factor leaves.
void BigUnsigned::MultiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
        const uint64_t product = uint64_t{limb} * factor + carry;
        limb = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<uint32_t>(carry));
    }
    Trim();
}

// Power 20 multiplies twice by 10^9, then once by 100; power 0 multiplies by 1.
void BigUnsigned::MultiplyByPowerOfTen(uint32_t power) {
    // 10^9 is the largest power of ten that fits in one limb.
    for (; power >= 9; power -= 9) {
        MultiplyAdd(1000000000u, 0);
    }
    uint32_t rest = 1;
    for (; power > 0; --power) {
        rest *= 10;
    }
    MultiplyAdd(rest, 0);
}

void BigUnsigned::ShiftLeft(uint64_t bits) {
    if (limbs_.empty() || bits == 0) {
        return;
    }
    const size_t wholeLimbs = bits / 32;
    const unsigned partBits = bits % 32;
    // Skipped at whole multiples of 32, where limb >> 32 would be undefined for a 32-bit value.
    if (partBits != 0) {
        uint32_t carry = 0;
        for (uint32_t& limb : limbs_) {
            const uint32_t next = limb >> (32 - partBits);
            limb = (limb << partBits) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
    // Whole limbs go in as zeros at the low end, after the partial shift.
    limbs_.insert(limbs_.begin(), wholeLimbs, 0u);
}

void BigUnsigned::ShiftRightOne() {
    for (size_t index = 0; index < limbs_.size(); ++index) {
        // Each limb takes the lowest bit of the limb above as its top bit; going upwards, that
        // limb is read before it is shifted itself.
        const uint32_t high = index + 1 < limbs_.size() ? limbs_[index + 1] << 31 : 0;
        limbs_[index] = (limbs_[index] >> 1) | high;
    }
    Trim();
}

// The check guarantees that no borrow is left after the top limb.
void BigUnsigned::Subtract(const BigUnsigned& other) {
    CHECK_INVARIANT(Compare(*this, other) >= 0,
                    "big number: subtracting a larger number would go below zero");
    int64_t borrow = 0;
    for (size_t index = 0; index < limbs_.size(); ++index) {
        const int64_t subtrahend = index < other.limbs_.size() ? other.limbs_[index] : 0;
        int64_t difference = int64_t{limbs_[index]} - subtrahend - borrow;
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) {
            difference += int64_t{1} << 32;
        }
        limbs_[index] = static_cast<uint32_t>(difference);
    }
    Trim();
}

// Correct only on trimmed numbers, where more limbs always means a larger value.
int Compare(const BigUnsigned& left, const BigUnsigned& right) {
    if (left.limbs_.size() != right.limbs_.size()) {
        return left.limbs_.size() < right.limbs_.size() ? -1 : 1;
    }
    for (size_t index = left.limbs_.size(); index-- > 0;) {
        if (left.limbs_[index] != right.limbs_[index]) {
            return left.limbs_[index] < right.limbs_[index] ? -1 : 1;
        }
    }
    return 0;
}

// Keeps the rule the other methods rely on: no zero top limb, so zero is the empty vector.
void BigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

}  // namespace draw
