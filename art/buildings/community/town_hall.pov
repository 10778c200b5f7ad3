// Arcades, a balcony for speeches and the clock that the whole town goes by.
Square(3, Paving)
union {
  MansardHouse(2.25, 1.15, 1.2, Plaster(Coral * 1.02), Copper)
  Band(2.25, .62, 1.2, Trim)
  ArchWindows(2.25, 7, .12, .18, .38)
  Windows(2.25, 7, .76, 1)
  Dormer(.38, 1.18, -.01, Paint(Trim), Copper)
  Dormer(1.87, 1.18, -.01, Paint(Trim), Copper)
  union {
    ArchWindows(1.2, 4, .12, .18, .38)
    Windows(1.2, 4, .76, 1)
    Dormer(.6, 1.18, -.01, Paint(Trim), Copper)
    OnLeft(1.2)
  }
  union {
    Walls(.72, 2.4, .72, Ashlar(Cream))
    Gate(.36, .32, .52, Navy)
    Balcony(.05, .67, .68, .18, Gold)
    ArchWindow(.36, .72, .24, .42)
    Banner(.36, 1.68, .4, Blue)
    Band(.72, 1.8, .72, Trim)
    Clock(.36, 2.1, .22)
    union { Clock(.36, 2.1, .22) OnLeft(.72) }
    Steps(.05, .67, .05, 3, Cobble)
    object { HipRoof(.72, .72, .22, .18, Copper) translate y * 2.4 }
    Turret(<.36, 2.5, .36>, .18, .44, 1, Paint(Trim))
    Dome(<.36, 2.96, .36>, .21, .3, Copper)
    Flag(<.36, 3.25, .36>, .4, Blue)
    Put(.765, -.3, 0)
  }
  Put(.58, 1.62, 0)
}
SmallFountain(<.6, 0, .6>)
#for (X, 2.3, 2.9, .27) Flag(<X, 0, .75>, .85, Festive[(X - 2.29) / .27]) #end
Bed(2.2, .12, 2.88, .4, Red)
Green(.08, 1.5, .45, 2.92)
#for (Z, 1.7, 2.8, .5) Topiary(<.26, 0, Z>) #end
Person(<1.5, 0, .6>, Red)
Person(<1.65, 0, .5>, Navy)
object { Bench(Navy) Put(1.2, .2, 90) }
