// red_bpf.h: the system's packet filter as the kernel runs it on a UDP socket, for the few kinds
// of instruction the host's filter is made of, so that its verdict can be checked without a socket.
#ifndef RED_BPF_H
#define RED_BPF_H

#include <linux/filter.h>
#include <stddef.h>
#include <stdint.h>
#include <vector>

// The verdict of program f on a datagram of n bytes as sent (the filter sees its 8-byte UDP
// header first): the bytes kept, 0 when dropped; -1 for an instruction this does not know. A load
// past the end drops the datagram, as the kernel does.
static inline long corre_bpf(const struct sock_filter *f, int largo, const unsigned char *datos, size_t n)
{
    std::vector<unsigned char> p(8, 0);
    p.insert(p.end(), datos, datos + n);
    p[4] = (unsigned char)(p.size() >> 8);
    p[5] = (unsigned char)p.size();
    uint32_t a = 0;
    for (int pc = 0; pc >= 0 && pc < largo; pc++) {
        const struct sock_filter &i = f[pc];
        uint32_t k = i.k;
        switch (i.code) {
        case BPF_LD | BPF_W | BPF_LEN:
            a = (uint32_t)p.size();
            break;
        case BPF_LD | BPF_W | BPF_ABS:
            if (k + 4 > p.size())
                return 0;
            a = (uint32_t)p[k] << 24 | (uint32_t)p[k + 1] << 16 | (uint32_t)p[k + 2] << 8 | p[k + 3];
            break;
        case BPF_LD | BPF_H | BPF_ABS:
            if (k + 2 > p.size())
                return 0;
            a = (uint32_t)p[k] << 8 | p[k + 1];
            break;
        case BPF_LD | BPF_B | BPF_ABS:
            if (k + 1 > p.size())
                return 0;
            a = p[k];
            break;
        case BPF_ALU | BPF_AND | BPF_K:
            a &= k;
            break;
        case BPF_JMP | BPF_JA:
            pc += (int)k;
            break;
        case BPF_JMP | BPF_JEQ | BPF_K:
            pc += a == k ? i.jt : i.jf;
            break;
        case BPF_JMP | BPF_JGE | BPF_K:
            pc += a >= k ? i.jt : i.jf;
            break;
        case BPF_JMP | BPF_JGT | BPF_K:
            pc += a > k ? i.jt : i.jf;
            break;
        case BPF_JMP | BPF_JSET | BPF_K:
            pc += (a & k) ? i.jt : i.jf;
            break;
        case BPF_RET | BPF_K:
            return k;
        default:
            return -1;
        }
    }
    return -1; // ran off its end: the kernel refuses such a program
}

#endif
