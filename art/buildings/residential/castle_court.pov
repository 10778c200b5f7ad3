// Fine flats in a brick castle, round a garden behind the gatehouse.
Lawn(4)
Paved(1.7, 0, 2.3, 2.8, Cobble)
Paved(.6, .6, 3.4, 2.8, Paving)
SmallFountain(<1.75, 0, 1.75>)
union {
  House(2.7, 1.85, .95, .65, Bricks(Brick), Copper)
  Windows(2.7, 7, .2, 4)
  Band(2.7, .98, .95, Trim)
  #for (X, .5, 2.3, 1.7) Dormer(X, 1.95, .05, Paint(Cream), Copper) #end
  Put(.65, 2.75, 0)
}
union {
  FlatHouse(.75, 2.75, .75, Bricks(Brick), Stone)
  Gate(.375, .3, .48, Navy)
  Windows(.75, 2, .64, 4)
  Clock(.375, 2.52, .14)
  Band(.75, .98, .75, Trim)
  union { Clock(.375, 2.52, .14) OnLeft(.75) }
  Spire(<.375, 2.82, .375>, .6, .9, Copper)
  Put(1.75, 2.55, 0)
}
union {
  GableHouse(.8, 1.42, 2.2, .55, Bricks(Brick), Copper)
  LeftWindows(2.2, 6, .2, 3)
  Chimney(<.4, 1.8, 1>, .3)
  Put(2.85, .75, 0)
}
#for (Face, 0, 1)
  union {
    box { <0, 0, -.08>, <2.8, .5, .08> Bricks(Brick) }
    Block(<0, .46, -.1>, <2.8, .5, .1>, Cream)
    #for (X, .1, 2.7, .2) Block(<X, .5, -.1>, <X + .11, .59, -.02>, Cream) #end
    #if (Face) union { Banner(.9, .42, .3, Navy) Banner(1.9, .42, .3, Navy) translate -z * .07 } OnLeft(2.8) #end
    Put(.6, .6, 0)
  }
#end
union {
  HipHouse(.8, .95, .45, .35, Ashlar(Cream), Copper)
  Gate(.4, .4, .55, Timber)
  Porthole(.4, .76, .07)
  Banner(.12, .86, .3, Navy)
  Banner(.68, .86, .3, Navy)
  Put(1.6, .38, 0)
}
Turret(<.6, 0, .6>, .3, .95, 1, Ashlar(Cream))
ConeRoof(<.6, .95, .6>, .37, .5, Copper)
Turret(<3.3, 0, .68>, .46, 1.9, 4, Ashlar(Cream))
ConeRoof(<3.3, 1.9, .68>, .53, .85, Copper)
Flag(<3.3, 2.75, .68>, .35, Navy)
Turret(<.66, 0, 3.25>, .48, 2.3, 5, Ashlar(Cream))
ConeRoof(<.66, 2.3, 3.25>, .55, .9, Copper)
Flag(<.66, 3.2, 3.25>, .35, Navy)
Tree(<1.15, 0, 2.2>, .8, Pink)
#for (Z, 1.2, 2.6, .45) RoseBush(<.28, 0, Z>, .11, Red) #end
Bed(1, .12, 1.55, .36, Yellow)
Bed(2.45, .12, 2.85, .36, Yellow)
