#pragma once

#include "solver/ElementRecord.h"

#include <vector>

// The two-sided sweep over records 0..N at circular frequency w, in the one order both sweeps
// (step by step, and by groups) follow. Steps provides EndRelation, AddAttachment, NodeMass,
// NodeTerms, CrossSegment (half, kink, half), StoreLeft and NodeSolve on its own running
// relation.
//
// A forward sweep carries the relation from node 0 to node N and stores it at every node, node
// i's own terms included for i < N. The backward sweep starts afresh at node N and meets the
// stored relation in NodeSolve at every node; it adds node i's terms only after node i is
// solved, so each node's terms take part in its solve exactly once. The backward sweep applies
// them in the reverse order (terms, attachments, inertia); the attachment kinds keep 0, 1, 2.
// The attachments of record i, by kind: springs (0), added masses (1), an absorber (2).
template <class Steps> void AddAttachments(Steps& s, const TElem& e, int i, double w)
{
    if (e.HasSprings)
        s.AddAttachment(0, i, w);
    if (e.HasMasses)
        s.AddAttachment(1, i, w);
    if (e.HasAbsorber)
        s.AddAttachment(2, i, w);
}

// The sweep, its backward half ending once node last (0 <= last <= N) is solved: what an
// influence pass that keeps only its joints' rows needs, when no joint lies below last.
template <class Steps>
void SweepInOrderTo(Steps& s, const std::vector<TElem>& elems, int N, double w, int last)
{
    // Most records have no attachment: the test stays here, in the sweep's loop.
    auto attachments = [&](int i) {
        const TElem& e = elems[i];
        if (e.HasSprings || e.HasMasses || e.HasAbsorber)
            AddAttachments(s, e, i, w);
    };

    s.EndRelation(0, w);
    attachments(0);
    s.NodeTerms(0);
    s.StoreLeft(0);

    for (int i = 1; i <= N; ++i) {
        s.CrossSegment(i, +1);
        if (i < N) {
            s.NodeMass(i, w);
            attachments(i);
            s.NodeTerms(i);
        }
        s.StoreLeft(i);
    }

    // The right end starts a new relation; the forward one stays stored at node N.
    s.EndRelation(N, w);
    attachments(N);
    s.NodeTerms(N);
    s.NodeSolve(N);

    for (int i = N; i > last; --i) {
        if (i < N) {
            s.NodeTerms(i);
            attachments(i);
            s.NodeMass(i, w);
        }
        s.CrossSegment(i, -1);
        s.NodeSolve(i - 1);
    }
}

template <class Steps> void SweepInOrder(Steps& s, const std::vector<TElem>& elems, int N, double w)
{
    SweepInOrderTo(s, elems, N, w, 0);
}
