#pragma once

// The singly linked list used throughout: a list owns its cells, never their elements.
template <class T>
struct wCellule {
    T data;
    wCellule* Suivant = nullptr;
    wCellule() : data() {}
    explicit wCellule(const T& d) : data(d) {}
};

template <class T>
struct wListe {
    wCellule<T>* head = nullptr;
    wCellule<T>* tail = nullptr;   // the last cell: appending never walks the list

    wListe() = default;
    wListe(const wListe&) = delete;
    wListe& operator=(const wListe&) = delete;
    ~wListe() { Kill(); }

    void AddFirst(wCellule<T>* c) {
        c->Suivant = head;
        head = c;
        if (!tail) tail = c;
    }
    void AddLast(wCellule<T>* c) {
        c->Suivant = nullptr;
        if (tail)
            tail->Suivant = c;
        else
            head = c;
        tail = c;
    }
    void AddLast(const T& element) { AddLast(new wCellule<T>(element)); }
    void Kill() {
        while (head) {
            wCellule<T>* next = head->Suivant;
            delete head;
            head = next;
        }
        tail = nullptr;
    }
};
