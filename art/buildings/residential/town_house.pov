// Three plastered floors under a mansard roof, with a bay window.
Square(2, Paving)
union {
  MansardHouse(1.2, 1.02, 1.1, Plaster(Coral), Slate) Band(1.2, .54, 1.1, Trim)
  Door(.25, Navy) Window(.25, .66) Balcony(.1, .42, .57, .12, Iron)
  union { FlatHouse(.52, .9, .2, Plaster(Cream), Slate) Windows(.52, 2, .18, 2) Put(.56, -.18, 0) }
  Dormer(.32, 1.05, -.01, Paint(Trim), Slate)
  Dormer(.86, 1.05, -.01, Paint(Trim), Slate)
  union {
    Windows(1.1, 3, .2, 1)
    ShutteredWindow(.3, .66, Navy)
    ShutteredWindow(.8, .66, Navy)
    Dormer(.55, 1.05, -.01, Paint(Trim), Slate)
    OnLeft(1.1)
  }
  Chimney(<.85, 1.45, .7>, .3)
  Put(.65, .72, 0)
}
Green(.08, .7, .52, 1.92)
Tree(<.29, 0, 1.66>, .8, Leaf)
RoseBush(<.3, 0, .95>, .1, Pink)
RoseBush(<.3, 0, 1.22>, .09, Trim)
Topiary(<.66, 0, .58>)
object { Car(Yellow) Put(1.5, .24, 0) }
Pot(<.2, 0, .2>, Red)
