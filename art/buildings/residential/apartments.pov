// Two wings of flats that meet at a domed corner.
Square(3, Paving)
union {
  MansardHouse(2, 1.85, 1, Plaster(Mint), Tile) Band(2, .54, 1, Trim)
  Windows(2, 5, .65, 3)
  Door(1.4, Timber)
  Portico(1.4, .4, .42, .14, 2, Tile)
  Window(.6, .2)
  Window(1, .2)
  Window(1.8, .2)
  #for (Y, 1.03, 1.5, .44) Balcony(.84, 1.56, Y, .14, Iron) #end
  #for (X, .7, 1.8, .5) Dormer(X, 1.88, -.01, Paint(Trim), Tile) #end
  Chimney(<1.5, 2.3, .5>, .3)
  Put(.8, .75, 0)
}
union {
  MansardHouse(1, 1.42, 1.1, Plaster(Cream), Tile) Band(1, .54, 1.1, Trim)
  union {
    Windows(1.1, 3, .2, 3)
    Balcony(.38, .72, .59, .14, Iron)
    Balcony(.38, .72, 1.03, .14, Iron)
    Dormer(.3, 1.45, -.01, Paint(Trim), Tile)
    Dormer(.8, 1.45, -.01, Paint(Trim), Tile)
    OnLeft(1.1)
  }
  Put(.76, 1.76, 0)
}
union {
  Window(.25, .2)
  Window(.25, .65)
  Window(.25, 1.09)
  Window(.25, 1.53)
  Dormer(.4, 1.88, -.01, Paint(Trim), Tile)
  OnLeft(1)
  Put(.8, .75, 0)
}
Turret(<.85, 0, .8>, .36, 2.3, 5, Plaster(Cream))
Dome(<.85, 2.32, .8>, .38, .45, Copper)
Green(.1, 1.3, .55, 2.9)
Tree(<.32, 0, 2.6>, .8, Pink)
Bush(<.32, 0, 1.55>, .1, Leaf)
RoseBush(<.32, 0, 1.95>, .1, Red)
object { Car(Blue) Put(2.5, .25, 0) }
Bed(1.25, .12, 1.95, .38, Yellow)
Lamp(<1.05, 0, .15>)
Person(<.3, 0, .9>, Red)
